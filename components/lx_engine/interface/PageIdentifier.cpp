#include "components/lx_engine/interface/PageIdentifier.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PageIdentifier::kRecordTag, "PageIdentifier"};
} // namespace

void PageIdentifier::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void PageIdentifier::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
