#include "components/lx_engine/output/Universe.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>

namespace {
const Archive::TypeRegistration s_registration{Universe::kTypeCode, "Universe", &Archive::factoryOf<Universe>};
} // namespace

void Universe::load(InStream &stream)
{
    stream >> m_controllerId >> m_kind;
    stream.beginElement(StreamCode::Array);
    quint32 count = 0;
    stream >> count;
    if (count > quint32(kChannelCount))
        throw std::runtime_error("Universe channel count out of range");
    for (quint32 channel = 0; channel < count; ++channel)
        stream >> m_channelPriorities[channel];
    stream.endElement(StreamCode::Array);
}

void Universe::save(OutStream &stream) const
{
    stream << m_controllerId << m_kind;
    stream.beginElement(StreamCode::Array, true);
    stream << quint32(kChannelCount);
    for (quint8 value : m_channelPriorities)
        stream << value;
    stream.endElement(StreamCode::Array);
}

int Universe::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Universe::clone() const
{
    auto copy = std::make_unique<Universe>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
