#include "components/lx_engine/interface/Theme.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Theme::kTypeCode, "Theme", &Archive::factoryOf<Theme>};
} // namespace

void Theme::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void Theme::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int Theme::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Theme::clone() const
{
    auto copy = std::make_unique<Theme>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
