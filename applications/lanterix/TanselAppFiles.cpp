// The application object's share of naming and finding files: the project
// file hooks of the frame (backups, the open dialog, the Save As proposal),
// the open project's display name and silent save, the background-image
// dialog and the installed documents.

#include "applications/lanterix/TanselApp.h"

#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/TanselPreferences.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/MessageHandler.h"
#include "zephon_core/io/ApplicationPaths.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

const QString kLastProjectKey = QStringLiteral("File/LastProject");
const QString kLastBackgroundKey = QStringLiteral("File/LastLayoutBackground");

QString installedDocument(const QString &programFolder, const QString &relativePath)
{
    return ApplicationPathsInternal::installedPath(programFolder, relativePath, false);
}

} // namespace

// ---------------------------------------------------------------- rules

QString TanselApp::projectDisplayNameOf(const QString &path, const QString &backupWord)
{
    if (path.isEmpty())
        return tr("unnamed");
    QString name = QFileInfo(path).completeBaseName();
    const QString ending = u'.' + backupWord;
    if (!backupWord.isEmpty() && name.endsWith(ending))
        name.chop(ending.size());
    return name;
}

QString TanselApp::suggestedSaveAsPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo file(path);
    QString name = file.fileName();
    // The dot and the second extension go; the dialog adds the default one.
    // Only a real extension is taken off: "showvl2" keeps all its letters.
    const QString secondExtension = u'.' + QLatin1String(kSecondProjectExtension);
    if (name.endsWith(secondExtension))
        name.chop(secondExtension.size());
    return file.absoluteDir().absoluteFilePath(name);
}

QString TanselApp::projectOpenFilter()
{
    return tr("%1 project (*.%2 *.%3)")
        .arg(QLatin1String(kShortProductName), QLatin1String(kProjectExtension),
             QLatin1String(kSecondProjectExtension));
}

// ---------------------------------------------------------------- frame hooks

quint32 TanselApp::backupCount() const
{
    return TanselPreferences::instance().value(TanselPreferences::kNumBackupsToKeep).toUInt();
}

QString TanselApp::chooseProjectToOpen()
{
    return getOpenFileNameRemembered(activeWindow(), kLastProjectKey, QString(), tr("Choose a project to open"),
                                     projectOpenFilter());
}

QString TanselApp::defaultSaveAsName() const
{
    return suggestedSaveAsPath(projectPath());
}

// ---------------------------------------------------------------- operations

QString TanselApp::projectDisplayName() const
{
    return projectDisplayNameOf(projectPath(), archiveNameSuffix());
}

bool TanselApp::saveOpenProject(MessageHandler &handler)
{
    ArchiveProject *open = project();
    if (!open || open->databaseId() == Archive::kNoDatabase)
        return false;
    const QString path = open->projectPath();
    if (path.isEmpty()) {
        handler.message(tr("The project has not been saved to a file yet."));
        return false;
    }
    return writeProjectFile(path, handler);
}

QString TanselApp::chooseBackgroundImage(QWidget *parent)
{
    return getOpenFileNameRemembered(parent, kLastBackgroundKey, QString(), tr("Select an image"),
                                     tr("Image Files (*.png *.jpg *.jpeg *.bmp)"));
}

QString TanselApp::programFolderPath()
{
    return QCoreApplication::applicationDirPath();
}

QString TanselApp::helpFilePath(const QString &programFolder)
{
    return installedDocument(programFolder, QStringLiteral("help/Default.htm"));
}

QString TanselApp::readmeFilePath(const QString &programFolder)
{
    return installedDocument(programFolder, QStringLiteral("readme.html"));
}

QString TanselApp::newFeaturesFilePath(const QString &programFolder)
{
    return installedDocument(programFolder, QStringLiteral("new_features/new_features.html"));
}
