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

int FixtureLibrary::functionIndex(const QString &name) const
{
    auto found = m_functionIndexByName.find(name);
    if (found == m_functionIndexByName.end()) {
        // The two functions renamed in the library keep their old names in
        // older definitions and projects.
        if (name == QLatin1String("Beam Fx"))
            found = m_functionIndexByName.find(QStringLiteral("Beam Fx <>"));
        else if (name == QLatin1String("Beam Fx 2"))
            found = m_functionIndexByName.find(QStringLiteral("Beam Fx <> 2"));
    }
    return found == m_functionIndexByName.end() ? -1 : found->second;
}

void FixtureLibrary::setFunctionIndex(const QString &name, quint16 index)
{
    m_functionIndexByName[name] = index;
}
