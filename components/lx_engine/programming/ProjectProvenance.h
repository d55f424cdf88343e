#pragma once

// The numbered log of the program builds that saved the project (array 0,
// object 15): record numbers from 1 upwards, one record per saving build.
// The key of its last entry goes into the project file header.
//
// Stand-in: holds the log with append and the last key only; the project
// settings model completes it. Its stored form (a map element of numbers and
// record elements) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/ProvenanceRecord.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>

class LX_ENGINE_EXPORT ProjectProvenance : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 365;
    static constexpr Archive::ArrayId kArrayId = 0;

    // Stores `record` under the last number + 1 (1 for an empty log). When the
    // last record equals `record` it is removed first, so consecutive saves
    // by one build leave one record, under the newest number.
    void append(const ProvenanceRecord &record);
    // The key of the last entry: the highest record number, 0 when empty.
    quint32 lastNumber() const;
    const std::map<quint32, ProvenanceRecord> &records() const { return m_records; }

    // Replaces the log; a number that repeats keeps the record read last.
    // Stream errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::map<quint32, ProvenanceRecord> m_records;
};
