#include "applications/common/appengine/GoboExport.h"

#include "zephon_core/io/FileArchive.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

bool exportGobosToArchive(FileArchive &writer, const QString &workingFolder)
{
    const QString folderName = QStringLiteral("gobos");
    const QDir folder(workingFolder + QLatin1Char('/') + folderName);
    if (!folder.exists())
        return true;
    bool allAdded = true;
    const QFileInfoList images = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &image : images) {
        if (!image.fileName().endsWith(QLatin1String(".png")))
            continue;
        if (!writer.add(image.filePath(), folderName + QLatin1Char('/') + image.fileName()))
            allAdded = false;
    }
    return allAdded;
}
