#include "components/lx_engine/output/UserObjectId.h"

#include "components/lx_engine/output/SingleLineName.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{UserObjectId::kRecordTag, "UserObjectId"};
} // namespace

UserObjectId::UserObjectId(quint32 number, const QString &name) : m_number(number), m_name(singleLineName(name))
{
}

void UserObjectId::setName(const QString &name)
{
    m_name = singleLineName(name);
}

void UserObjectId::save(OutStream &stream) const
{
    stream << m_number << m_name;
}

void UserObjectId::load(InStream &stream)
{
    QString name;
    stream >> m_number >> name;
    m_name = singleLineName(name);
}
