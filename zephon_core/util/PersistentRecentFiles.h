#pragma once

// A recent-files list kept in the versioned settings (VersionedSettings::
// instance()): entry i (1-based, most recent first) is the string value under
// the key prefix directly followed by i, so the prefix "File/RecentFile"
// gives "File/RecentFile1" to "File/RecentFile5" for a limit of 5. Every
// change is stored at once; restore() reads the list back at start.
// Paths are compared case-sensitively.
//
// Thread: GUI only.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/RecentFiles.h"

#include <QtCore/QString>

class ZEPHON_CORE_EXPORT PersistentRecentFiles : public RecentFiles
{
    Q_OBJECT

public:
    // An empty list; call restore() to load the stored one.
    PersistentRecentFiles(const QString &keyPrefix, int maxCount, QObject *parent);
    ~PersistentRecentFiles() override;

    const QString &keyPrefix() const { return m_keyPrefix; }
    // The settings key of 1-based `position`.
    QString key(int position) const;

    // Replaces the list by the stored entries 1 to maxCount(), inheriting
    // from older versions' settings. Entries that are missing, not strings,
    // or name no existing file are skipped (their keys stay until the next
    // store()). Paths are taken as stored. Emits nothing.
    void restore();
    // Writes each entry under its key and removes the keys of the positions
    // after the last entry up to maxCount(), in every older version too (so
    // that a shorter list does not inherit their entries back).
    void store();

    // The base operations; every change is stored. clear() stores even when
    // the list was already empty.
    bool addFile(const QString &path) override;
    bool removeFile(const QString &path) override;
    void clear() override;

private:
    QString m_keyPrefix;
};
