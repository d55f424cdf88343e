#pragma once

// The obsolete tab bar of the IO-module manager (array 35, object 10, old
// projects only).
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h). The tab-bar part moves to the tab-
// bar view-state base when that family is built.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <vector>

class LX_ENGINE_EXPORT IoMManagerState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 330;
    static constexpr Archive::ArrayId kArrayId = 35;

    const std::vector<quint32> &tabs() const { return m_tabs; }
    // -1 none.
    quint32 currentTab() const { return m_currentTab; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::vector<quint32> m_tabs;
    quint32 m_currentTab = 0xFFFFFFFF;
};
