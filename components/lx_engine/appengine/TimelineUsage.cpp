#include "components/lx_engine/appengine/TimelineUsage.h"

#include <tuple>

TimelineUsage::~TimelineUsage() = default;

std::unique_ptr<Archive::ObjectBase> TimelineUsage::clone() const
{
    auto copy = std::make_unique<TimelineUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const TimelineUsage &a, const TimelineUsage &b)
{
    return std::tie(a.timelineNumbers, a.elementsByTarget, a.elementsByLink, a.customPresetElements, a.daliSceneElements, a.dmxRecordingElements, a.fontElements, a.mediaClipElements, a.staticSceneElements, a.mediaClipOutputCounts, a.kind5TargetCounts, a.users, a.sceneOfTimeline, a.timelinesByTimeSource) == std::tie(b.timelineNumbers, b.elementsByTarget, b.elementsByLink, b.customPresetElements, b.daliSceneElements, b.dmxRecordingElements, b.fontElements, b.mediaClipElements, b.staticSceneElements, b.mediaClipOutputCounts, b.kind5TargetCounts, b.users, b.sceneOfTimeline, b.timelinesByTimeSource);
}
