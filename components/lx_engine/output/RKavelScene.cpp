#include "components/lx_engine/output/RKavelScene.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RKavelScene::kTypeCode, "RKavelScene",
                                               &Archive::factoryOf<RKavelScene>};
} // namespace

int RKavelScene::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RKavelScene::clone() const
{
    auto copy = std::make_unique<RKavelScene>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
