#include "components/lx_engine/programming/DynamicTextPart.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{DynamicTextPart::kRecordTag, "DynamicTextPart"};
} // namespace

void DynamicTextPart::load(InStream &stream)
{
    qint8 kind = 0;
    stream >> kind >> m_part;
    m_kind = quint8(kind);
}

void DynamicTextPart::save(OutStream &stream) const
{
    stream << qint8(m_kind) << m_part;
}
