#pragma once

// The source paths of project resources that the user of this installation
// accepted for one project, kept in the program's settings under the
// project database's UUID. A project file names the source paths of its
// resources; copying such a file into the project (a resource update, or a
// save that stores a resource not yet copied) may only happen silently for
// paths found here, since a project made elsewhere could otherwise pull any
// readable file of this machine into its next save or upload.
//
// Paths are compared as the file would be opened: absolute (relative ones
// from the process's folder) and cleaned. A project without a UUID cannot be
// told from another: nothing is accepted for it and nothing is kept.
//
// Thread: GUI (the settings store's). Ownership: borrows the settings.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

class VersionedSettings;

class LANTERIX_EXPORT AcceptedResourceSources
{
public:
    // Reads the paths accepted for the project `project`.
    AcceptedResourceSources(VersionedSettings &settings, const QUuid &project);

    [[nodiscard]] bool contains(const QString &path) const;
    void add(const QString &path);
    // Writes the paths back to the settings.
    void save();

private:
    [[nodiscard]] static QString canonical(const QString &path);
    [[nodiscard]] QString key() const;

    VersionedSettings &m_settings;
    QUuid m_project;
    QSet<QString> m_paths;
};
