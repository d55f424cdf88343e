#pragma once

// The project's timecode buses (array 0, object 3): per bus whether an input
// feeds it, and its regenerate and ignore-jump frame counts. A new object
// holds 12 free buses with settings 0. Objects that refer to a bus store a
// one-byte bus number: kNoBus, or kFirstBusNumber + index.
//
// The in-use flags follow the assignment of inputs: the remote-device
// commands release a device's old bus and claim its new one, so that each
// bus is fed by at most one input. Claiming a bus in use or releasing a free
// one is a logic error of the caller: it prints a diagnostic to the debug
// output (not fatal) and the operation goes on.
//
// Stored form (inside the object's element): vector of TimecodeBus records
// (element 117 each). Loading pads the sequence to 12 records; records beyond
// 12 from a stream stay and are written back, but the operations reach only
// the first 12.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TimecodeBus.h"
#include "zephon_core/archive/ObjectBase.h"

#include <vector>

class LX_ENGINE_EXPORT TimecodeBuses : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 104;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectNumber = 3;
    static constexpr int kBusCount = 12;
    // Bus numbers as objects store them: 0 no bus, 100 to 111 buses 0 to 11.
    static constexpr quint8 kNoBus = 0;
    static constexpr quint8 kFirstBusNumber = 100;

    TimecodeBuses();

    // True for an index above 11, so that no caller offers such a bus.
    bool isInUse(int index) const;
    // 0 for an index above 11.
    quint16 regenerateFrames(int index) const;
    quint16 ignoreJumpFrames(int index) const;
    // An index above 11 is ignored.
    void setRegenerateFrames(int index, quint16 frames);
    void setIgnoreJumpFrames(int index, quint16 frames);

    // Marks the bus in use; prints the "is TRUE" diagnostic first when it
    // already is. An index above 11 does nothing.
    void claim(int index);
    // Clears the in-use flag and keeps both frame settings; prints the
    // "is FALSE" diagnostic first when the bus is free. An index above 11
    // does nothing.
    void release(int index);

    // Every stored record, the first 12 being buses 0 to 11.
    const std::vector<TimecodeBus> &records() const { return m_buses; }

    // Replaces the records; stream errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    TimecodeBus *bus(int index);
    const TimecodeBus *bus(int index) const;

    std::vector<TimecodeBus> m_buses;
};
