#include "components/lx_engine/programming/LegacyWebUserAccount.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{LegacyWebUserAccount::kRecordTag, "LegacyStreamedData"};
} // namespace

void LegacyWebUserAccount::load(InStream &stream)
{
    stream >> m_credentials >> m_trailingByte;
}

void LegacyWebUserAccount::save(OutStream &stream) const
{
    stream << m_credentials << m_trailingByte;
}
