#include "components/lx_engine/programming/DynamicText.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{DynamicText::kRecordTag, "DynamicText"};
} // namespace

void DynamicText::load(InStream &stream)
{
    stream >> m_text;
    Archive::readValue(stream, m_parts);
}

void DynamicText::save(OutStream &stream) const
{
    stream << m_text;
    Archive::writeValue(stream, m_parts);
}
