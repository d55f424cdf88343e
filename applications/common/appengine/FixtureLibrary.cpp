#include "applications/common/appengine/FixtureLibrary.h"

#include "zephon_core/app/MessageHandler.h"

void FixtureLibrary::setManufacturerName(quint16 id, const QString &name)
{
    m_manufacturers[id] = name;
}

QString FixtureLibrary::manufacturerName(quint16 id) const
{
    const auto it = m_manufacturers.find(id);
    if (it != m_manufacturers.end())
        return it->second;
    return QStringLiteral("Unknown manufacturer (Id %1)").arg(id);
}

FixtureLibrary::FixtureLibrary(QString systemFolder, QString userFolder, QString downloadsFolder)
    : m_systemFolder(std::move(systemFolder))
    , m_userFolder(std::move(userFolder))
    , m_downloadsFolder(std::move(downloadsFolder))
{
}

void FixtureLibrary::load(MessageHandler &messages)
{
    Q_UNUSED(messages)
}

void FixtureLibrary::activateProject()
{
}

void FixtureLibrary::deactivateProject()
{
}
