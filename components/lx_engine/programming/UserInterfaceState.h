#pragma once

// The legacy view state of old projects (array 0, object 1), which held the
// state of every view in one object: its groups move to the array-35 view
// states when such a project is opened (the load fix-ups), and the object is
// deleted. Current projects never hold one; the class exists so that old
// databases load.
//
// Stored form (inside the object's element), in this order: vector of uint32
// (swatch colours); vector of uint32 (palette colours); list of pairs
// (FixOrGroupKey element, bool); tab bar (layouts); map uint32 ->
// PlanTransformData (layouts); tab bar (DALI); tab bar (pixel matrices); map
// uint32 -> PlanTransformData (pixel matrices); a further tab bar (from
// stream version 62); tab bar (timelines); map uint32 ->
// TimelineTransformData; tab bar (interfaces); vector of int32 (trigger
// column widths); tab bar (triggers); from version 2 a vector of maps uint32
// -> pair (uint32, uint32) (report states); from version 18 a map uint32 ->
// set of texts (export selections). A tab bar is a vector of uint32 and a
// uint32 current tab. Save writes every group. Keys of kind 7 read from
// streams older than 37 are rearranged into their current byte layout.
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
    static constexpr Archive::ObjectId kObjectId = 1;
    static constexpr quint16 kReportStatesVersion = 2;
    static constexpr quint16 kExportSelectionsVersion = 18;
    static constexpr quint16 kKeyLayoutVersion = 37;
    static constexpr quint16 kFurtherTabsVersion = 62;

    using KeyList = std::list<std::pair<FixOrGroupKey, bool>>;
    using PlanTransforms = std::map<quint32, PlanTransformData>;
    using TimelineWindows = std::map<quint32, TimelineTransformData>;
    using ReportStates = std::vector<std::map<quint32, std::pair<quint32, quint32>>>;
    using ExportSelections = std::map<quint32, std::set<QString>>;

    // The key of kind 7 with bytes (7, a, b, c, d, e, f, g) as streams older
    // than 37 stored it, in its current layout (7, c, d, 0, 0, e, f, g);
    // other keys unchanged.
    static FixOrGroupKey convertOldKey(FixOrGroupKey key);

    const std::vector<quint32> &swatchColours() const { return m_swatchColours; }
    const std::vector<quint32> &paletteColours() const { return m_paletteColours; }
    const KeyList &keyList() const { return m_keyList; }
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

    // Setters, for building old projects in tests and tools.
    void setSwatchColours(const std::vector<quint32> &colours) { m_swatchColours = colours; }
    void setPaletteColours(const std::vector<quint32> &colours) { m_paletteColours = colours; }
    void setKeyList(const KeyList &keys) { m_keyList = keys; }
    void setLayoutTabs(const TabBar &tabs) { m_layoutTabs = tabs; }
    void setLayoutTransforms(const PlanTransforms &transforms) { m_layoutTransforms = transforms; }
    void setDaliTabs(const TabBar &tabs) { m_daliTabs = tabs; }
    void setPixelMatrixTabs(const TabBar &tabs) { m_pixelMatrixTabs = tabs; }
    void setPixelMatrixTransforms(const PlanTransforms &transforms) { m_pixelMatrixTransforms = transforms; }
    void setFurtherTabs(const TabBar &tabs) { m_furtherTabs = tabs; }
    void setTimelineTabs(const TabBar &tabs) { m_timelineTabs = tabs; }
    void setTimelineTransforms(const TimelineWindows &windows) { m_timelineTransforms = windows; }
    void setInterfaceTabs(const TabBar &tabs) { m_interfaceTabs = tabs; }
    void setTriggerColumnWidths(const std::vector<qint32> &widths) { m_triggerColumnWidths = widths; }
    void setTriggerTabs(const TabBar &tabs) { m_triggerTabs = tabs; }
    void setReportStates(const ReportStates &states) { m_reportStates = states; }
    void setExportSelections(const ExportSelections &selections) { m_exportSelections = selections; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::vector<quint32> m_swatchColours;
    std::vector<quint32> m_paletteColours;
    KeyList m_keyList;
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
