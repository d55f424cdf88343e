#include "zephon_core/util/RememberedFileDialogs.h"

#include "zephon_core/util/VersionedSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <utility>

namespace {

FileDialogHooks &hooks()
{
    static FileDialogHooks installed;
    return installed;
}

QString translate(const char *text)
{
    return QCoreApplication::translate("RememberedFileDialogs", text);
}

QString startPath(const QString &settingsKey, const QString &fileName)
{
    const QString folder = rememberedDialogFolder(settingsKey);
    if (folder.isEmpty())
        return fileName;
    return fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
}

bool isForbiddenInFileName(QChar c)
{
    return c.unicode() < 0x20 || QStringView(u"<>:\"/\\|?*").contains(c);
}

// Only the last part of the path is a file name; the folders are the
// dialog's and exist already.
QString sanitisedPath(const QString &path)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    for (QChar &c : name) {
        if (isForbiddenInFileName(c))
            c = u'_';
    }
    return QDir(info.absolutePath()).filePath(name);
}

bool confirmOverwrite(QWidget *parent, const QString &path)
{
    // Copied, so that a hook that replaces the hooks stays alive while it runs.
    const auto hook = hooks().confirmOverwrite;
    if (hook)
        return hook(parent, path);
    return QMessageBox::question(parent, translate("Confirm Save"),
                                 translate("%1 already exists.\nDo you want to replace it?")
                                     .arg(QDir::toNativeSeparators(path)))
        == QMessageBox::Yes;
}

void showError(QWidget *parent, const QString &title, const QString &text)
{
    const auto hook = hooks().showError;
    if (hook)
        hook(parent, title, text);
    else
        QMessageBox::critical(parent, title, text);
}

} // namespace

FileDialogHooks setFileDialogHooks(FileDialogHooks newHooks)
{
    return std::exchange(hooks(), std::move(newHooks));
}

QString rememberedDialogFolder(const QString &settingsKey)
{
    const QString remembered = VersionedSettings::instance().value(settingsKey).toString();
    if (remembered.isEmpty())
        return QString();
    return QFileInfo(remembered).absolutePath();
}

QString getSaveFileNameRemembered(QWidget *parent, const QString &title, const QString &filterName,
                                  const QString &extension, const QString &defaultFileName,
                                  const QString &settingsKey, quint32 flags, int *status)
{
    const auto report = [&](int value) {
        if (status)
            *status = value;
    };

    const QString start = startPath(settingsKey, defaultFileName);
    const QString filter = filterName + QStringLiteral(" (*.") + extension + u')';
    const auto dialog = hooks().saveDialog;
    QString chosen = dialog ? dialog(parent, title, start, filter, nullptr)
                            : QFileDialog::getSaveFileName(parent, title, start, filter, nullptr,
                                                           QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) {
        report(kSaveFileCancelled);
        return QString();
    }

    QString path = sanitisedPath(chosen);
    const QString suffix = u'.' + extension;
    if (!path.endsWith(suffix))
        path += suffix;
    VersionedSettings::instance().setValue(settingsKey, QFileInfo(path).absoluteFilePath());

    if ((flags & kAskBeforeOverwrite) && QFileInfo::exists(path)) {
        if (!confirmOverwrite(parent, path)) {
            report(kSaveFileOverwriteDeclined);
            return QString();
        }
        if ((flags & kRemoveExisting) && !QFile::remove(path)) {
            showError(parent, translate("Error"), translate("Failed to remove %1").arg(path));
            report(kSaveFileRemoveFailed);
            return QString();
        }
    }
    report(kSaveFileChosen);
    return path;
}

QString getOpenFileNameRemembered(QWidget *parent, const QString &settingsKey, const QString &startFile,
                                  const QString &title, const QString &filter, QString *selectedFilter)
{
    const QString start = startPath(settingsKey, startFile);
    const auto dialog = hooks().openDialog;
    const QString chosen = dialog ? dialog(parent, title, start, filter, selectedFilter)
                                  : QFileDialog::getOpenFileName(parent, title, start, filter, selectedFilter);
    if (!chosen.isEmpty())
        VersionedSettings::instance().setValue(settingsKey, chosen);
    return chosen;
}
