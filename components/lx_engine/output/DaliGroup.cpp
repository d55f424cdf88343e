#include "components/lx_engine/output/DaliGroup.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliGroup::kRecordTag, "DaliGroup"};
} // namespace

bool DaliGroup::hasMember(int address) const
{
    return address >= 0 && address < kAddressCount && m_members.test(std::size_t(address));
}

void DaliGroup::save(OutStream &stream) const
{
    stream << m_name;
    Archive::writeValue(stream, m_members);
}

void DaliGroup::load(InStream &stream)
{
    stream >> m_name;
    Archive::readValue(stream, m_members);
}
