#include "components/lx_engine/programming/ProjectReplication.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{ProjectReplication::kTypeCode, "ProjectReplication",
                                               &Archive::factoryOf<ProjectReplication>};
} // namespace

QString ProjectReplication::displayName(qint32 objectNumber, Archive::DatabaseId databaseId, bool *generated)
{
    if (objectNumber < 0 || !Archive::findArray(kArrayId, databaseId))
        return QString();
    const Archive::ConstObjectPtr<ProjectReplication> replication =
        Archive::getObject<ProjectReplication>(Archive::ObjectId(objectNumber), databaseId);
    if (!replication)
        return QString();
    if (!replication->name().isEmpty()) {
        if (generated)
            *generated = false;
        return replication->name();
    }
    if (generated)
        *generated = true;
    if (objectNumber == qint32(kDefaultReplication))
        return QCoreApplication::translate("ProjectReplication", "Default");
    return QCoreApplication::translate("ProjectReplication", "Replication") + QLatin1Char(' ')
           + QString::number(objectNumber);
}

void ProjectReplication::load(InStream &stream)
{
    stream >> m_name >> m_identity;
}

void ProjectReplication::save(OutStream &stream) const
{
    stream << m_name << m_identity;
}

int ProjectReplication::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ProjectReplication::clone() const
{
    auto copy = std::make_unique<ProjectReplication>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
