#include "components/lx_engine/programming/InteractionPropertyKey.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its binding, never made from a stream alone.
const Archive::TypeRegistration s_registration{InteractionPropertyKey::kRecordTag, "InteractionPropertyKey"};
} // namespace

void InteractionPropertyKey::load(InStream &stream)
{
    stream >> object >> selector1 >> selector2 >> selector3;
}

void InteractionPropertyKey::save(OutStream &stream) const
{
    stream << object << selector1 << selector2 << selector3;
}
