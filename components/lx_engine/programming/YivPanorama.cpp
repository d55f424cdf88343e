#include "components/lx_engine/programming/YivPanorama.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::Panorama::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::Panorama>};
} // namespace

namespace Yiv {

void Panorama::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void Panorama::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int Panorama::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Panorama::clone() const
{
    auto copy = std::make_unique<Panorama>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
