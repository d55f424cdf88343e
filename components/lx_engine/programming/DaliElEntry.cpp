#include "components/lx_engine/programming/DaliElEntry.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliElEntry::kRecordTag, "DaliEl"};
} // namespace

void DaliElEntry::load(InStream &stream)
{
    qint8 value = 0;
    stream >> value >> m_flag;
    m_value = quint8(value);
}

void DaliElEntry::save(OutStream &stream) const
{
    stream << qint8(m_value) << m_flag;
}
