#pragma once

// File dialogs that start in the folder last used for the same purpose. Each
// purpose has a settings key ("File/LastProject") under which the chosen
// file's path is remembered in VersionedSettings::instance().
//
// Thread: GUI only. The platform dialogs, the overwrite question and the
// error box run local event loops; tests and scripted runs replace them
// with answers through setFileDialogHooks.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

// Flags of getSaveFileNameRemembered.
enum SaveFileFlag : quint32 {
    // Ask before an existing file is chosen.
    kAskBeforeOverwrite = 0x1,
    // With kAskBeforeOverwrite: remove the existing file once the user agrees.
    kRemoveExisting = 0x2,
};

// Outcomes reported by getSaveFileNameRemembered.
enum SaveFileStatus : int {
    kSaveFileChosen = 0,
    kSaveFileRemoveFailed = 1,
    kSaveFileCancelled = 2,
    kSaveFileOverwriteDeclined = 3,
};

// The stand-ins for the user's answers. An empty member uses the real dialog.
struct FileDialogHooks
{
    // The platform's save or open dialog: returns the chosen path or empty
    // for cancel. `startPath` is a folder, or a folder joined with a file name.
    using FileDialog = std::function<QString(QWidget *parent, const QString &title, const QString &startPath,
                                             const QString &filter, QString *selectedFilter)>;
    FileDialog saveDialog;
    FileDialog openDialog;
    // Whether the existing file at `path` may be overwritten.
    std::function<bool(QWidget *parent, const QString &path)> confirmOverwrite;
    // A critical message box.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> showError;
};

// Installs `hooks` for the whole process and returns the hooks they replace.
ZEPHON_CORE_EXPORT FileDialogHooks setFileDialogHooks(FileDialogHooks hooks);

// The folder of the path remembered under `settingsKey`; empty when nothing
// is remembered.
ZEPHON_CORE_EXPORT QString rememberedDialogFolder(const QString &settingsKey);

// Asks for a file to write, offering the one filter "filterName (*.extension)"
// (`extension` without the dot), starting in the remembered folder joined
// with `defaultFileName`. The platform dialog's own overwrite question is
// off. The chosen name's characters that file names may not hold (<>:"/\|?*
// and control characters) become "_", and ".extension" is appended unless
// the name ends with it. The absolute path is remembered under `settingsKey`.
// Then, with kAskBeforeOverwrite and an existing file, the user is asked;
// with kRemoveExisting as well the file is removed when the user agrees.
// Returns the path, or empty with `status` (when given) set to the reason:
// see SaveFileStatus. A failed removal shows "Failed to remove %1".
[[nodiscard]] ZEPHON_CORE_EXPORT QString getSaveFileNameRemembered(QWidget *parent, const QString &title,
                                                                   const QString &filterName,
                                                                   const QString &extension,
                                                                   const QString &defaultFileName,
                                                                   const QString &settingsKey, quint32 flags,
                                                                   int *status = nullptr);

// Asks for a file to read, starting in the remembered folder (joined with
// `startFile` when given), and remembers the chosen path under
// `settingsKey`. Empty when cancelled. `selectedFilter` may be null.
[[nodiscard]] ZEPHON_CORE_EXPORT QString getOpenFileNameRemembered(QWidget *parent, const QString &settingsKey,
                                                                   const QString &startFile, const QString &title,
                                                                   const QString &filter,
                                                                   QString *selectedFilter = nullptr);
