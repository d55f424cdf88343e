#include "components/lx_engine/programming/YivMediaPlayAction.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::MediaPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::MediaPlayAction>};
} // namespace

namespace Yiv {

void MediaPlayAction::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void MediaPlayAction::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int MediaPlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> MediaPlayAction::clone() const
{
    auto copy = std::make_unique<MediaPlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
