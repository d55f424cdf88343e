#include "components/lx_engine/interface/FontData.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{FontData::kTypeCode, "FontData", &Archive::factoryOf<FontData>};
} // namespace

void FontData::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void FontData::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int FontData::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FontData::clone() const
{
    auto copy = std::make_unique<FontData>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
