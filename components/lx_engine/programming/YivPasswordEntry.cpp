#include "components/lx_engine/programming/YivPasswordEntry.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Yiv::PasswordEntry::kRecordTag, "Yiv"};
} // namespace

namespace Yiv {

void PasswordEntry::load(InStream &stream)
{
    stream >> m_userName >> m_password;
}

void PasswordEntry::save(OutStream &stream) const
{
    stream << m_userName << m_password;
}

} // namespace Yiv
