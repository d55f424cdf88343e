#include "components/lx_engine/programming/YivTimelinePlayAction.h"

#include "components/lx_engine/programming/YivPlayActionVisitor.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::TimelinePlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::TimelinePlayAction>};
} // namespace

namespace Yiv {

void TimelinePlayAction::accept(PlayActionVisitor &visitor) const
{
    visitor.visitTimeline(*this);
}

void TimelinePlayAction::load(InStream &stream)
{
    stream >> m_timelineName >> m_timelineId >> m_timelineValue;
}

void TimelinePlayAction::save(OutStream &stream) const
{
    stream << m_timelineName << m_timelineId << m_timelineValue;
}

int TimelinePlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TimelinePlayAction::clone() const
{
    auto copy = std::make_unique<TimelinePlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
