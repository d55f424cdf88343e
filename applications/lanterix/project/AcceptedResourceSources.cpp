#include "applications/lanterix/project/AcceptedResourceSources.h"

#include "zephon_core/util/VersionedSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

AcceptedResourceSources::AcceptedResourceSources(VersionedSettings &settings, const QUuid &project)
    : m_settings(settings), m_project(project)
{
    if (m_project.isNull())
        return;
    const QStringList paths = m_settings.value(key()).toStringList();
    m_paths = QSet<QString>(paths.begin(), paths.end());
}

bool AcceptedResourceSources::contains(const QString &path) const
{
    return !m_project.isNull() && m_paths.contains(canonical(path));
}

void AcceptedResourceSources::add(const QString &path)
{
    m_paths.insert(canonical(path));
}

void AcceptedResourceSources::save()
{
    if (m_project.isNull())
        return;
    QStringList paths(m_paths.begin(), m_paths.end());
    paths.sort();
    m_settings.setValue(key(), paths);
}

QString AcceptedResourceSources::canonical(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString AcceptedResourceSources::key() const
{
    return QStringLiteral("ProjectResources/") + m_project.toString(QUuid::WithoutBraces)
        + QStringLiteral("/AcceptedSourcePaths");
}
