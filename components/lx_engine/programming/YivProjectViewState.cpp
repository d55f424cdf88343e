#include "components/lx_engine/programming/YivProjectViewState.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::ProjectViewState::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::ProjectViewState>};
} // namespace

namespace Yiv {

void ProjectViewState::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void ProjectViewState::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int ProjectViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ProjectViewState::clone() const
{
    auto copy = std::make_unique<ProjectViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
