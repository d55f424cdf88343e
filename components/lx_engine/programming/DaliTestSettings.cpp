#include "components/lx_engine/programming/DaliTestSettings.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliTestSettings::kRecordTag, "DaliTestSettings"};
} // namespace

void DaliTestSettings::save(OutStream &) const
{
}

void DaliTestSettings::load(InStream &)
{
}
