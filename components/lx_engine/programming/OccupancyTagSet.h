#pragma once

// A tag set of occupancy.
//
// Stored form: the TagSet fields, then bool occupancyFlag.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TagSet.h"

#include <memory>

class LX_ENGINE_EXPORT OccupancyTagSet : public TagSet
{
public:
    static constexpr int kTypeCode = 501;

    OccupancyTagSet();

    bool occupancyFlag() const { return m_occupancyFlag; }
    void setOccupancyFlag(bool flag) { m_occupancyFlag = flag; }

    quint8 kind() const override { return 0; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    bool m_occupancyFlag = true;
};
