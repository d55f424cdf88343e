#pragma once

// The numbered log of the program builds that saved the project (array 0,
// object 15): record numbers from 1 upwards, one ProvenanceRecord per saving
// build. The commit before each save appends the running build; the highest
// number goes into the project file headers.
//
// Stored form (inside the object's element, no version gate): map element
// (8), uint32 count, per record the number as uint32 and the record inside
// element 366. Loading replaces the log; a number that repeats keeps the
// record read last.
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
    static constexpr Archive::ObjectId kObjectNumber = 15;

    // Stores `record` under lastNumber() + 1 (1 for an empty log). When the
    // last record equals `record` it is removed first, so consecutive saves
    // by one build leave one record, under the newest number. A log whose
    // last number is already the largest int32 (only a damaged stream gets
    // there) keeps that number for the new record.
    void append(const ProvenanceRecord &record);
    // The highest record number; 0 when the log is empty.
    qint32 lastNumber() const;
    const std::map<qint32, ProvenanceRecord> &records() const { return m_records; }

    // Stream errors pass on; the stored count is capped before reading.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::map<qint32, ProvenanceRecord> m_records;
};
