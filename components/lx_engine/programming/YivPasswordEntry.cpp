#include "components/lx_engine/programming/YivPasswordEntry.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Yiv::PasswordEntry::kRecordTag, "Yiv"};
} // namespace

namespace Yiv {

void PasswordEntry::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void PasswordEntry::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}

} // namespace Yiv
