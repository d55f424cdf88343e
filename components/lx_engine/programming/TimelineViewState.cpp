#include "components/lx_engine/programming/TimelineViewState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{TimelineViewState::kTypeCode, "TimelineViewState",
                                               &Archive::factoryOf<TimelineViewState>};
} // namespace

std::optional<TimelineTransformData> TimelineViewState::timelineWindow(quint32 timeline) const
{
    const auto found = m_timelineWindows.find(timeline);
    if (found == m_timelineWindows.end())
        return std::nullopt;
    return found->second;
}

void TimelineViewState::setTimelineWindow(quint32 timeline, const TimelineTransformData &window)
{
    m_timelineWindows[timeline] = window;
}

void TimelineViewState::removeTimelineWindow(quint32 timeline)
{
    m_timelineWindows.erase(timeline);
}

bool TimelineViewState::fitTimelineWindow(quint32 timeline, qint32 newLength)
{
    const TimelineTransformData old = timelineWindow(timeline).value_or(TimelineTransformData());
    if (newLength >= old.end())
        return false;
    qint64 start = 0;
    if (old.start() != TimelineTransformData::kUnset) {
        // 64-bit: an unset end with a set start gives a width near 2^31.
        const qint64 width = qint64(old.end()) - qint64(old.start());
        start = std::max<qint64>(0, qint64(newLength) - width);
    }
    m_timelineWindows[timeline] = TimelineTransformData(qint32(start), newLength);
    return true;
}

std::vector<quint32> TimelineViewState::presetFilters() const
{
    return {m_presetFilters.begin(), m_presetFilters.end()};
}

void TimelineViewState::setPresetFilters(const std::vector<quint32> &filters)
{
    m_presetFilters.clear();
    m_presetFilters.reserve(filters.size());
    for (const quint32 filter : filters)
        m_presetFilters.push_back(quint16(filter & 0xFFFF));
}

void TimelineViewState::load(InStream &stream)
{
    loadTabBar(stream);
    Archive::readValue(stream, m_timelineWindows);
    if (stream.version() >= kPresetFiltersVersion)
        Archive::readValue(stream, m_presetFilters);
    if (stream.version() >= kNumberListVersion)
        Archive::readValue(stream, m_numberList);
}

void TimelineViewState::save(OutStream &stream) const
{
    saveTabBar(stream);
    Archive::writeValue(stream, m_timelineWindows);
    Archive::writeValue(stream, m_presetFilters);
    Archive::writeValue(stream, m_numberList);
}

int TimelineViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TimelineViewState::clone() const
{
    auto copy = std::make_unique<TimelineViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
