#include "components/lx_engine/programming/YivMediaReference.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Yiv::MediaReference::kRecordTag, "Yiv"};
} // namespace

namespace Yiv {

void MediaReference::load(InStream &stream)
{
    stream >> m_a >> m_b >> m_c;
}

void MediaReference::save(OutStream &stream) const
{
    stream << m_a << m_b << m_c;
}

} // namespace Yiv
