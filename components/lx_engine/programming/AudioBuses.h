#pragma once

// The project's audio buses (array 0, object 4): exactly four, each with
// whether an input feeds it and the number of frequency bands that input
// delivers (a timeline that uses a band above it is reported as an issue).
// Objects that refer to a bus store a one-byte bus number: kNoBus, or
// kFirstBusNumber + index.
//
// The in-use flags follow the assignment of inputs: the remote-device
// commands release a device's old bus and claim its new one, so that each
// bus is fed by at most one input. Claiming a bus in use or releasing a free
// one is a logic error of the caller: it prints a diagnostic to the debug
// output (not fatal) and the operation goes on.
//
// Stored form (inside the object's element, no version gate): uint8 count
// (written as 4, ignored on loading); four times bool in use, uint8 bands.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <array>

class LX_ENGINE_EXPORT AudioBuses : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 105;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectNumber = 4;
    static constexpr int kBusCount = 4;
    // Bus numbers as objects store them: 0 no bus, 200 to 203 buses 0 to 3.
    static constexpr quint8 kNoBus = 0;
    static constexpr quint8 kFirstBusNumber = 200;

    // False for an index above 3.
    bool isInUse(int index) const;
    // 0 for an index above 3.
    quint8 bands(int index) const;
    // An index above 3 is ignored.
    void setBands(int index, quint8 bands);

    // Marks the bus in use, bands unchanged; prints the "is TRUE" diagnostic
    // first when it already is. An index above 3 does nothing.
    void claim(int index);
    // Clears the in-use flag and the bands; prints the "is FALSE" diagnostic
    // first when the bus is free. An index above 3 does nothing.
    void release(int index);

    // Reads exactly four entries whatever the stored count says; stream
    // errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    struct Bus
    {
        bool isInUse = false;
        quint8 bands = 0;
    };

    Bus *bus(int index);
    const Bus *bus(int index) const;

    std::array<Bus, kBusCount> m_buses{};
};
