#include "components/lx_engine/programming/YivPanoramaViewState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::PanoramaViewState::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::PanoramaViewState>};
} // namespace

namespace Yiv {

void PanoramaViewState::load(InStream &stream)
{
    loadPlanState(stream);
}

void PanoramaViewState::save(OutStream &stream) const
{
    savePlanState(stream);
}

int PanoramaViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PanoramaViewState::clone() const
{
    auto copy = std::make_unique<PanoramaViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
