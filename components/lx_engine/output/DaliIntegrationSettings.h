#pragma once

// A controller's DALI integration table (type code 750): a flag and, per
// 32-bit key, exactly 16 address records of three 32-bit values each. The
// program only carries them through loading, saving and copying; what the
// values mean is the controller's business.
//
// Stored form: first flag bool; the table as a "map" (8): count, then per
// key in ascending order the key quint32 and the 16 records as an "array"
// (34) whose count is always written as 16, each record an element 751
// holding its three values as quint32. Loading reads `count` records into
// slots 0, 1, ... of a fresh entry (all values -1); a slot count above 16
// fails the load as a damaged stream. A key met twice reads over the entry
// already loaded.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <array>
#include <map>
#include <utility>

class LX_ENGINE_EXPORT DaliIntegrationSettings : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 750;
    static constexpr int kSlotCount = 16;

    // One slot of an entry (value code 751, registered under
    // "DaliIntegrationSettings").
    struct LX_ENGINE_EXPORT AddressRecord
    {
        static constexpr int kRecordTag = 751;
        static constexpr quint32 kUnset = 0xFFFFFFFF;

        std::array<quint32, 3> values{kUnset, kUnset, kUnset};

        // The three values inside element 751; load throws the stream's
        // std::runtime_error on short or damaged input.
        void load(InStream &stream);
        void save(OutStream &stream) const;
        friend bool operator==(const AddressRecord &, const AddressRecord &) = default;
    };
    using Slots = std::array<AddressRecord, kSlotCount>;
    using Table = std::map<quint32, Slots>;

    // Setters store the new value and return the previous one.
    bool firstFlag() const { return m_firstFlag; }
    bool setFirstFlag(bool on) { return std::exchange(m_firstFlag, on); }
    const Table &table() const { return m_table; }
    Table setTable(Table table) { return std::exchange(m_table, std::move(table)); }

    // Throws std::runtime_error on short or damaged input (the stream's, or
    // the "array" form's for more than 16 stored slots).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    bool m_firstFlag = false;
    Table m_table;
};
