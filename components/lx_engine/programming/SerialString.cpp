#include "components/lx_engine/programming/SerialString.h"

#include "components/lx_engine/programming/TriggerParameterLists.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{SerialString::kRecordTag, "SerialString"};
} // namespace

void SerialString::load(InStream &stream)
{
    TriggerParameterLists::read(stream, m_bytes, m_wildcards);
}

void SerialString::save(OutStream &stream) const
{
    TriggerParameterLists::write(stream, m_bytes, m_wildcards);
}
