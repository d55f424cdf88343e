#include "components/lx_engine/programming/Tag.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Tag::kTypeCode, "Tag", &Archive::factoryOf<Tag>};
} // namespace

void Tag::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void Tag::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int Tag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Tag::clone() const
{
    auto copy = std::make_unique<Tag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
