#pragma once

// The legacy panorama view state: a tab bar and the last view of each plan.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h). The tab-bar and plan parts move to
// the plan view-state base when that family is built.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/PlanTransformData.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <vector>

namespace Yiv {

class LX_ENGINE_EXPORT PanoramaViewState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 352;

    const std::vector<quint32> &tabs() const { return m_tabs; }
    // -1 none.
    quint32 currentTab() const { return m_currentTab; }
    const std::map<quint32, PlanTransformData> &planTransforms() const { return m_planTransforms; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::vector<quint32> m_tabs;
    quint32 m_currentTab = 0xFFFFFFFF;
    std::map<quint32, PlanTransformData> m_planTransforms;
};

} // namespace Yiv
