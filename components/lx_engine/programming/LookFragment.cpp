#include "components/lx_engine/programming/LookFragment.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{LookFragment::kRecordTag, "LookFragment"};
} // namespace

LookFragment::LookFragment(quint32 start, quint32 end, const TimelineEl &content)
    : m_start(start), m_end(end), m_content(content)
{
}

void LookFragment::load(InStream &stream)
{
    stream >> m_start >> m_end;
    m_content = TimelineEl();
    Archive::readValue(stream, m_content);
}

void LookFragment::save(OutStream &stream) const
{
    stream << m_start << m_end;
    Archive::writeValue(stream, m_content);
}
