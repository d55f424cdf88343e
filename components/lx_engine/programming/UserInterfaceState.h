#pragma once

// The legacy view state of old projects (array 0, object 1): its groups move
// to the array-35 view states when such a project is opened.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/PlanTransformData.h"
#include "components/lx_engine/programming/TimelineTransformData.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

class LX_ENGINE_EXPORT UserInterfaceState : public Archive::ObjectBase
{
public:
    // A tab bar: the objects open as tabs and the current one (-1 none).
    struct TabBar
    {
        std::vector<quint32> tabs;
        quint32 currentTab = 0xFFFFFFFF;

        friend bool operator==(const TabBar &, const TabBar &) = default;
    };

    static constexpr int kTypeCode = 103;
    static constexpr Archive::ArrayId kArrayId = 0;

    const std::vector<quint32> &swatchColours() const { return m_swatchColours; }
    const std::vector<quint32> &paletteColours() const { return m_paletteColours; }
    const std::list<std::pair<FixOrGroupKey, bool>> &keyList() const { return m_keyList; }
    const TabBar &layoutTabs() const { return m_layoutTabs; }
    const std::map<quint32, PlanTransformData> &layoutTransforms() const { return m_layoutTransforms; }
    const TabBar &daliTabs() const { return m_daliTabs; }
    const TabBar &pixelMatrixTabs() const { return m_pixelMatrixTabs; }
    const std::map<quint32, PlanTransformData> &pixelMatrixTransforms() const { return m_pixelMatrixTransforms; }
    const TabBar &furtherTabs() const { return m_furtherTabs; }
    const TabBar &timelineTabs() const { return m_timelineTabs; }
    const std::map<quint32, TimelineTransformData> &timelineTransforms() const { return m_timelineTransforms; }
    const TabBar &interfaceTabs() const { return m_interfaceTabs; }
    const std::vector<qint32> &triggerColumnWidths() const { return m_triggerColumnWidths; }
    const TabBar &triggerTabs() const { return m_triggerTabs; }
    const std::vector<std::map<quint32, std::pair<quint32, quint32>>> &reportStates() const { return m_reportStates; }
    const std::map<quint32, std::set<QString>> &exportSelections() const { return m_exportSelections; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::vector<quint32> m_swatchColours;
    std::vector<quint32> m_paletteColours;
    std::list<std::pair<FixOrGroupKey, bool>> m_keyList;
    TabBar m_layoutTabs;
    std::map<quint32, PlanTransformData> m_layoutTransforms;
    TabBar m_daliTabs;
    TabBar m_pixelMatrixTabs;
    std::map<quint32, PlanTransformData> m_pixelMatrixTransforms;
    TabBar m_furtherTabs;
    TabBar m_timelineTabs;
    std::map<quint32, TimelineTransformData> m_timelineTransforms;
    TabBar m_interfaceTabs;
    std::vector<qint32> m_triggerColumnWidths;
    TabBar m_triggerTabs;
    std::vector<std::map<quint32, std::pair<quint32, quint32>>> m_reportStates;
    std::map<quint32, std::set<QString>> m_exportSelections;
};
