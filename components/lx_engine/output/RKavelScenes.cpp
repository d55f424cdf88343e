#include "components/lx_engine/output/RKavelScenes.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RKavelScenes::kTypeCode, "RKavelScenes",
                                               &Archive::factoryOf<RKavelScenes>};
} // namespace

void RKavelScenes::load(InStream &stream)
{
    Archive::readValue(stream, m_scenes);
}

void RKavelScenes::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_scenes);
}

int RKavelScenes::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RKavelScenes::clone() const
{
    auto copy = std::make_unique<RKavelScenes>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
