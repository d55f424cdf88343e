#include "components/lx_engine/programming/YivMediaResource.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::MediaResource::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::MediaResource>};
} // namespace

namespace Yiv {

void MediaResource::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void MediaResource::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int MediaResource::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> MediaResource::clone() const
{
    auto copy = std::make_unique<MediaResource>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
