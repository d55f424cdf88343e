#include "components/lx_engine/programming/FixOrGroupKey.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{FixOrGroupKey::kTypeCode, "FixOrGroupKey"};
} // namespace

void FixOrGroupKey::save(OutStream &stream) const
{
    stream << qint64(m_value);
}

void FixOrGroupKey::load(InStream &stream)
{
    qint64 value = 0;
    stream >> value;
    m_value = quint64(value);
}
