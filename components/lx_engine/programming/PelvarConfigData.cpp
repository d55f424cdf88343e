#include "components/lx_engine/programming/PelvarConfigData.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PelvarConfigData::kTypeCode, "PelvarConfigData", &Archive::factoryOf<PelvarConfigData>};

// From this format version the text follows the two byte arrays.
constexpr quint16 kVersionText = 354;
} // namespace

void PelvarConfigData::load(InStream &stream)
{
    stream >> m_firstData >> m_secondData;
    if (stream.version() >= kVersionText)
        stream >> m_text;
    for (NumberSets &map : m_maps)
        Archive::readValue(stream, map);
}

void PelvarConfigData::save(OutStream &stream) const
{
    stream << m_firstData << m_secondData << m_text;
    for (const NumberSets &map : m_maps)
        Archive::writeValue(stream, map);
}

int PelvarConfigData::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PelvarConfigData::clone() const
{
    auto copy = std::make_unique<PelvarConfigData>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
