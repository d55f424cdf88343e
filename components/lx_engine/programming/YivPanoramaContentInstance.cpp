#include "components/lx_engine/programming/YivPanoramaContentInstance.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::PanoramaContentInstance::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::PanoramaContentInstance>};
} // namespace

namespace Yiv {

void PanoramaContentInstance::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void PanoramaContentInstance::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int PanoramaContentInstance::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PanoramaContentInstance::clone() const
{
    auto copy = std::make_unique<PanoramaContentInstance>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
