#include "components/lx_engine/programming/YivScheduleViewState.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::ScheduleViewState::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::ScheduleViewState>};
} // namespace

namespace Yiv {

void ScheduleViewState::load(InStream &stream)
{
    LocationData location;
    stream.beginElement(LocationData::kTypeCode);
    location.load(stream);
    stream.endElement(LocationData::kTypeCode);
    m_location = location;
}

void ScheduleViewState::save(OutStream &stream) const
{
    stream.beginElement(LocationData::kTypeCode, true);
    m_location.save(stream);
    stream.endElement(LocationData::kTypeCode);
}

int ScheduleViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ScheduleViewState::clone() const
{
    auto copy = std::make_unique<ScheduleViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
