#pragma once

// A set of numbers kept for the layout plan (array 35, object 14); stored
// and copied with the project only.
//
// Stored form (inside the object's element): set of uint32.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <set>

class LX_ENGINE_EXPORT PlanItemMaskState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 520;
    static constexpr Archive::ArrayId kArrayId = 35;

    const std::set<quint32> &numbers() const { return m_numbers; }
    void setNumbers(const std::set<quint32> &numbers) { m_numbers = numbers; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::set<quint32> m_numbers;
};
