#include "zephon_core/app/ArchiveProject.h"

ArchiveProject::ArchiveProject(bool keepFolder, int maxFolders)
    : WorkingFolder(keepFolder, maxFolders)
{
}

ArchiveProject::~ArchiveProject() = default;

QUuid ArchiveProject::uuid() const
{
    return m_uuid;
}

void ArchiveProject::setUuid(const QUuid &uuid)
{
    if (uuid == m_uuid)
        return;
    m_uuid = uuid;
    uuidChanged(m_uuid);
}

void ArchiveProject::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    modifiedChanged(m_modified);
}

void ArchiveProject::prepareOpen(Archive::OpenParams &, bool)
{
}

void ArchiveProject::modifiedChanged(bool)
{
}

void ArchiveProject::uuidChanged(const QUuid &)
{
}
