#include "components/lx_engine/programming/DaliElEntry.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliElEntry::kRecordTag, "DaliEl"};
} // namespace

void DaliElEntry::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void DaliElEntry::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
