#include "components/lx_engine/interface/SharedImageData.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{SharedImageData::kRecordTag, "SharedImageData"};
} // namespace

void SharedImageData::load(InStream &stream)
{
    // Other handles that shared the previous data keep it.
    auto loaded = std::make_shared<ImageData>();
    Archive::readValue(stream, *loaded);
    m_data = std::move(loaded);
}

void SharedImageData::save(OutStream &stream) const
{
    Archive::writeValue(stream, *m_data);
}
