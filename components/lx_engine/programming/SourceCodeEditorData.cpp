#include "components/lx_engine/programming/SourceCodeEditorData.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{SourceCodeEditorData::kRecordTag, "SourceCodeEditorData"};
} // namespace

void SourceCodeEditorData::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void SourceCodeEditorData::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
