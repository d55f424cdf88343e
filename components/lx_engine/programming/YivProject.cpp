#include "components/lx_engine/programming/YivProject.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::Project::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::Project>};
} // namespace

namespace Yiv {

void Project::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void Project::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int Project::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Project::clone() const
{
    auto copy = std::make_unique<Project>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
