#include "components/lx_engine/output/DaliScene.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliScene::kTypeCode, "DaliScene", &Archive::factoryOf<DaliScene>};
} // namespace

void DaliScene::load(InStream &)
{
}

void DaliScene::save(OutStream &) const
{
}

int DaliScene::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DaliScene::clone() const
{
    auto copy = std::make_unique<DaliScene>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
