#include "components/lx_engine/programming/ColourDataState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ColourDataState::kTypeCode, "ColourDataState", &Archive::factoryOf<ColourDataState>};
} // namespace

void ColourDataState::load(InStream &stream)
{
    Archive::readValue(stream, m_swatchColours);
    Archive::readValue(stream, m_paletteColours);
}

void ColourDataState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_swatchColours);
    Archive::writeValue(stream, m_paletteColours);
}

int ColourDataState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ColourDataState::clone() const
{
    auto copy = std::make_unique<ColourDataState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
