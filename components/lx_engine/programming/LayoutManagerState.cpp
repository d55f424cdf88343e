#include "components/lx_engine/programming/LayoutManagerState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{LayoutManagerState::kTypeCode, "LayoutManagerState", &Archive::factoryOf<LayoutManagerState>};
} // namespace

void LayoutManagerState::load(InStream &stream)
{
    loadPlanState(stream);
}

void LayoutManagerState::save(OutStream &stream) const
{
    savePlanState(stream);
}

int LayoutManagerState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> LayoutManagerState::clone() const
{
    auto copy = std::make_unique<LayoutManagerState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
