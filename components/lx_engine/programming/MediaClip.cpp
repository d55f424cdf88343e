#include "components/lx_engine/programming/MediaClip.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{MediaClip::kTypeCode, "MediaClip", &Archive::factoryOf<MediaClip>};
} // namespace

void MediaClip::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void MediaClip::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int MediaClip::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> MediaClip::clone() const
{
    auto copy = std::make_unique<MediaClip>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
