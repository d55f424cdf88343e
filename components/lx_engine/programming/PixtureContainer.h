#pragma once

// All pixtures of one video layout (array 38; its object number is the
// layout's): the most it may hold and the slot map of its pixtures with
// their element total.
//
// Stored form: int32 capacity, the slot map's pages, int32 element total.
// Streams 72 to 197 hold the slot map flat; older streams hold no capacity
// and park their pixtures in the load's LegacyStreamedData (legacyPixtures;
// the container stays empty, element total 0), and those older than 68 hold
// no element total either.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/FixtureSlotMap.h"
#include "zephon_core/archive/ObjectBase.h"

#include <memory>

class LX_ENGINE_EXPORT PixtureContainer : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 255;
    static constexpr Archive::ArrayId kArrayId = 38;
    // The capacities of the two video controller types (4 and 5).
    static constexpr quint32 kStandardCapacity = 256000;
    static constexpr quint32 kLargeCapacity = 512000;
    // The records of the legacy pixture array of streams older than 72.
    static constexpr quint32 kLegacyRecordCount = 256000;

    // The most pixtures the container may hold.
    qint32 capacity() const { return m_capacity; }
    // Sets the capacity; one below the number of stored pixtures empties the
    // container (element total 0).
    void setCapacity(quint32 capacity);
    // Fixture-model elements over all stored pixtures.
    qint32 elementTotal() const { return m_slots.elementTotal(); }

    FixtureSlotMap &slots() { return m_slots; }
    const FixtureSlotMap &slots() const { return m_slots; }

    // The 32-bit key that addresses pixture `slotIndex` of container
    // `container` elsewhere: (slot index << 8) | container number, the
    // container number being 255 for numbers above 254 (and for -1), and
    // the slot part -1 (all ones) for slot indexes of 0xFFFFFF or more.
    static quint32 pixtureKey(quint32 slotIndex, qint32 container);

    // Reads the form of the stream's version; throws std::runtime_error on
    // short or damaged input (a page or legacy array over its capacity
    // included). A load without a LegacyStreamedData skips the legacy
    // pixtures.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    void loadLegacyPixtures(InStream &stream);

    qint32 m_capacity = 0;
    FixtureSlotMap m_slots;
};
