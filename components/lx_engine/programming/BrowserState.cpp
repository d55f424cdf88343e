#include "components/lx_engine/programming/BrowserState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{BrowserState::kTypeCode, "BrowserState", &Archive::factoryOf<BrowserState>};
} // namespace

void BrowserState::load(InStream &)
{
}

void BrowserState::save(OutStream &) const
{
}

int BrowserState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> BrowserState::clone() const
{
    auto copy = std::make_unique<BrowserState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
