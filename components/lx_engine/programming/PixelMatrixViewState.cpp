#include "components/lx_engine/programming/PixelMatrixViewState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PixelMatrixViewState::kTypeCode, "PixelMatrixViewState", &Archive::factoryOf<PixelMatrixViewState>};
} // namespace

void PixelMatrixViewState::load(InStream &stream)
{
    loadPlanState(stream);
}

void PixelMatrixViewState::save(OutStream &stream) const
{
    savePlanState(stream);
}

int PixelMatrixViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PixelMatrixViewState::clone() const
{
    auto copy = std::make_unique<PixelMatrixViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
