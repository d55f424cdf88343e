#include "components/lx_engine/programming/YivIntensityPlayAction.h"

#include "components/lx_engine/programming/YivPlayActionVisitor.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::IntensityPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::IntensityPlayAction>};
} // namespace

namespace Yiv {

void IntensityPlayAction::accept(PlayActionVisitor &visitor) const
{
    visitor.visitIntensity(*this);
}

void IntensityPlayAction::load(InStream &stream)
{
    stream >> m_intensity;
}

void IntensityPlayAction::save(OutStream &stream) const
{
    stream << m_intensity;
}

int IntensityPlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> IntensityPlayAction::clone() const
{
    auto copy = std::make_unique<IntensityPlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
