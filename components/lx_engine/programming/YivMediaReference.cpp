#include "components/lx_engine/programming/YivMediaReference.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::MediaReference::kRecordTag, "Yiv"};
} // namespace

namespace Yiv {

void MediaReference::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void MediaReference::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}

} // namespace Yiv
