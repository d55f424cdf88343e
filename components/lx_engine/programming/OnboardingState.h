#pragma once

// Two lists of identifiers kept for the onboarding of a project (array 35,
// object 13); created, loaded, saved and copied with the project only.
//
// Stored form (inside the object's element): vector of QUuid (first list);
// vector of QUuid (second list).
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QUuid>

#include <vector>

class LX_ENGINE_EXPORT OnboardingState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 517;
    static constexpr Archive::ArrayId kArrayId = 35;

    const std::vector<QUuid> &firstList() const { return m_firstList; }
    void setFirstList(const std::vector<QUuid> &ids) { m_firstList = ids; }
    const std::vector<QUuid> &secondList() const { return m_secondList; }
    void setSecondList(const std::vector<QUuid> &ids) { m_secondList = ids; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::vector<QUuid> m_firstList;
    std::vector<QUuid> m_secondList;
};
