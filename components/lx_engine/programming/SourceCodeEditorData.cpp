#include "components/lx_engine/programming/SourceCodeEditorData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{SourceCodeEditorData::kRecordTag, "SourceCodeEditorData"};
} // namespace

void SourceCodeEditorData::load(InStream &stream)
{
    stream >> m_verticalScroll >> m_cursorPosition >> m_anchorPosition;
}

void SourceCodeEditorData::save(OutStream &stream) const
{
    stream << m_verticalScroll << m_cursorPosition << m_anchorPosition;
}
