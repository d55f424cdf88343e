#pragma once

// The saved view state of the timeline editor (array 35, object 8): the
// timelines open as tabs, the visible window of each timeline, the filters
// chosen in the preset browser (values below 32, in the order chosen) and a
// number list that is only stored and copied.
//
// Stored form (inside the object's element): the tab-bar part; map from
// uint32 timeline number to TimelineTransformData (element 192 per value);
// from stream version 106 a vector of uint16 (preset filters); from stream
// version 180 a vector of uint32 (number list). Save writes all four.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AbstractTabBarState.h"
#include "components/lx_engine/programming/TimelineTransformData.h"

#include <map>
#include <optional>
#include <vector>

class LX_ENGINE_EXPORT TimelineViewState : public AbstractTabBarState
{
public:
    static constexpr int kTypeCode = 267;
    static constexpr Archive::ArrayId kArrayId = 35;
    static constexpr quint16 kPresetFiltersVersion = 106;
    static constexpr quint16 kNumberListVersion = 180;

    using TimelineWindows = std::map<quint32, TimelineTransformData>;

    const TimelineWindows &timelineWindows() const { return m_timelineWindows; }
    TimelineWindows &timelineWindows() { return m_timelineWindows; }
    // The stored window of `timeline`, or nothing (the viewer then treats
    // the window as the unset pair).
    std::optional<TimelineTransformData> timelineWindow(quint32 timeline) const;
    void setTimelineWindow(quint32 timeline, const TimelineTransformData &window);
    void removeTimelineWindow(quint32 timeline);
    // Keeps the window inside a timeline shortened to `newLength`: when the
    // stored window (the unset pair when there is none) ends after
    // `newLength`, it is moved to end there, keeping its width, its start
    // not below 0 (0 when its start was unset). Answers whether it changed.
    bool fitTimelineWindow(quint32 timeline, qint32 newLength);

    // The stored 16-bit filters widened.
    std::vector<quint32> presetFilters() const;
    // Stores the low 16 bits of each value, in order.
    void setPresetFilters(const std::vector<quint32> &filters);
    const std::vector<quint16> &storedPresetFilters() const { return m_presetFilters; }
    std::vector<quint16> &storedPresetFilters() { return m_presetFilters; }

    const std::vector<quint32> &numberList() const { return m_numberList; }
    void setNumberList(const std::vector<quint32> &numbers) { m_numberList = numbers; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    TimelineWindows m_timelineWindows;
    std::vector<quint16> m_presetFilters;
    std::vector<quint32> m_numberList;
};
