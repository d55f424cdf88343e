#include "zephon_core/app/TanselBaseProject.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

TanselBaseProject::TanselBaseProject(qint8 projectKind, qint8 kindFlag, bool keepFolder)
    : ArchiveProject(keepFolder, kProjectMaxFolders)
{
    m_header.projectKind = projectKind;
    m_header.kindFlag = kindFlag;
}

TanselBaseProject::~TanselBaseProject() = default;

QUuid TanselBaseProject::uuid() const
{
    return m_header.uuid;
}

QString TanselBaseProject::baseFolder() const
{
    return localDataBaseFolder();
}

bool TanselBaseProject::writeHeader(QIODevice *device)
{
    return m_header.write(device);
}

int TanselBaseProject::readHeader(QIODevice *device, QString &errorText)
{
    TanselProjectHeader read = m_header;
    const int result = read.read(device, errorText);
    if (result >= 0)
        m_header = read;
    return result;
}

bool TanselBaseProject::afterExpand(const QString &folderPath)
{
    const QString database = folderPath + QLatin1Char('/') + QLatin1String(kDatabaseFolderName) + QLatin1Char('/');
    const QString staticScenes = database + QStringLiteral("static_scene.qeva");
    const auto renameIfPresent = [&](const QString &name) {
        const QString from = database + name;
        // QFile::rename refuses an existing target; the old file then stays
        // and the open goes on with the file already in place.
        if (QFileInfo::exists(from))
            static_cast<void>(QFile::rename(from, staticScenes));
    };
    renameIfPresent(QStringLiteral("palette.qeva"));
    if (m_header.version < 3)
        renameIfPresent(QStringLiteral("scene.qeva"));
    return true;
}

void TanselBaseProject::uuidChanged(const QUuid &uuid)
{
    m_header.uuid = uuid;
}
