#pragma once

// What a controller learned about the installed fixtures (type code 670),
// kept as object 0 of array 0 of the override database that is transferred
// between the program and a controller: per fixture number, the RDM UIDs the
// controller found for that fixture and a stamp that ties the entry to one
// particular fixture object. The command that applies RDM UID overrides reads
// the table; this class only holds, loads, saves and copies it.
//
// Stored form (format version 658 and later): a "map" (8): count, then per
// entry in ascending fixture number (ordered as signed) the number quint32
// and the entry as element 692 holding its UIDs as a "vector" (6) of quint64
// and its stamp quint32. Below 658 an entry was the number followed directly
// by the vector of UIDs; such entries load with no stamp, so the apply
// command skips them. Loading replaces the whole table; a number met twice
// reads over the entry already loaded.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <utility>
#include <vector>

class LX_ENGINE_EXPORT FixtureOverrides : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 670;
    static constexpr quint16 kStampedEntryVersion = 658;
    // The stamp of an entry that belongs to no fixture.
    static constexpr quint32 kNoStamp = 0xFFFFFFFF;

    // The overrides of one fixture number (value code 692, registered under
    // "FixtureOverrides").
    struct LX_ENGINE_EXPORT Entry
    {
        static constexpr int kRecordTag = 692;

        // RDM UIDs (48 bits each, held in 64), in the order stored.
        std::vector<quint64> uids;
        // Identity stamp of the fixture object; its top 8 bits are compared
        // with the top 8 bits of the word the object database keeps for the
        // fixture stored under the number.
        quint32 stamp = kNoStamp;

        // True when the entry belongs to the fixture whose stored object word
        // (top 8 bits identity, low 24 bits revision count) is `objectWord`:
        // never for an entry without a stamp.
        bool appliesTo(quint32 objectWord) const;

        // The fields inside element 692; load throws the stream's
        // std::runtime_error on short or damaged input.
        void load(InStream &stream);
        void save(OutStream &stream) const;
        friend bool operator==(const Entry &, const Entry &) = default;
    };
    using Entries = std::map<qint32, Entry>;

    const Entries &entries() const { return m_entries; }
    // Stores the new table and returns the previous one.
    Entries setEntries(Entries entries) { return std::exchange(m_entries, std::move(entries)); }

    // Throws std::runtime_error (the stream's, or the generic forms' for a
    // count beyond their limit) on short or damaged input.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Entries m_entries;
};
