#pragma once

// File helpers many editors share: texts for file errors, file-name checks and
// repairs, a free file name in a folder, copying and removing folder trees, and
// showing a file in the desktop's file browser. Any thread, except
// revealInExplorer (GUI thread); no state beyond two read-only tables built on
// first use. Nothing here throws or talks to the user: every failure is the
// result value.
//
// Symbolic links are never followed by the tree operations: removal unlinks a
// link and leaves whatever it points at, copying recreates the link itself.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QChar>
#include <QtCore/QString>

namespace FileUtils {

// The translated text (context "FileUtils") for a QFileDevice::FileError code
// 0-14; "Unknown error" for any other code.
[[nodiscard]] ZEPHON_CORE_EXPORT QString errorText(int fileErrorCode);

// Replaces each of \ / ? | * ^ < > : " by `replacement`, then drops one
// leading full stop, so the result cannot name a hidden file by accident.
[[nodiscard]] ZEPHON_CORE_EXPORT QString sanitizeFileName(const QString &name, QChar replacement);

// True when `name` can be used as one file name: it holds none of the
// characters sanitizeFileName replaces, and it is not empty, "." or "..",
// which name the folder itself or its parent rather than a file in it.
[[nodiscard]] ZEPHON_CORE_EXPORT bool isValidFileName(const QString &name);

// Replaces, in place, each run of characters other than ASCII digits and
// letters, full stop, underscore and hyphen by `replacement`:
// "My Project (2)" with "_" becomes "My_Project_2_".
ZEPHON_CORE_EXPORT void replaceDisallowedRuns(QString &text, const QString &replacement);

// A file name (not a path) free in `folder`: base + suffix, else base + "(n)" +
// suffix for the first free n from 1. The suffix is empty for an empty
// extension, the extension itself when it starts with ".", else "." +
// extension. Any entry of that name counts as taken, a dangling symbolic link
// included. When `folder` does not exist, base + suffix is returned unchecked.
[[nodiscard]] ZEPHON_CORE_EXPORT QString uniqueFileName(const QString &baseName,
                                                        const QString &extension,
                                                        const QString &folder);

// Copies the file or folder tree at `source` to `target`. Existing target files
// are never overwritten: such a copy fails. Folders are created with their
// missing parents; a symbolic link is copied as a link with the same target
// text; FIFOs, sockets and devices are left out. Inner folders always stop at
// their first failure; at the top level `stopOnFailure` false goes on with the
// remaining entries and the result is then true once the listing is done.
// False when the source does not exist, or when `target` is `source` or lies
// inside it (the copy would feed on itself).
[[nodiscard]] ZEPHON_CORE_EXPORT bool copyRecursively(const QString &source, const QString &target,
                                                      bool stopOnFailure);

// Deletes the file or folder tree at the absolute `path`; with `keepTopFolder`
// set a folder is emptied but stays. Read-only files are made writable first.
// A symbolic link is removed as a link; its target is never touched. A
// relative path is refused (reported through printAssertion, nothing is
// deleted), and so is the root folder. False when nothing exists at the path or
// at the first entry that cannot be removed (the rest is then left).
[[nodiscard]] ZEPHON_CORE_EXPORT bool removeRecursively(const QString &path, bool keepTopFolder);

// Opens the folder holding `path` in the desktop's file browser, detached; the
// outcome is not examined. Linux desktops have no portable "select this item"
// request without D-Bus, so the containing folder is opened through
// QDesktopServices. GUI thread.
ZEPHON_CORE_EXPORT void revealInExplorer(const QString &path);

} // namespace FileUtils
