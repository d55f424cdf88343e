#include "components/lx_engine/programming/OrvelSchedulingEvent.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Orvel::SchedulingEvent::kTypeCode, "Orvel",
                                               &Archive::factoryOf<Orvel::SchedulingEvent>};

// The second number is stored (older streams give kOldAuxValue2).
constexpr quint16 kAuxValue2Version = 378;
constexpr qint32 kOldAuxValue2 = 47;
} // namespace

namespace Orvel {

void SchedulingEvent::load(InStream &stream)
{
    Scheduling::Event::load(stream);
    m_auxValue2 = kOldAuxValue2;
    if (stream.version() >= kAuxValue2Version)
        stream >> m_auxValue2;
}

void SchedulingEvent::save(OutStream &stream) const
{
    Scheduling::Event::save(stream);
    stream << m_auxValue2;
}

int SchedulingEvent::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> SchedulingEvent::clone() const
{
    auto copy = std::make_unique<SchedulingEvent>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Orvel
