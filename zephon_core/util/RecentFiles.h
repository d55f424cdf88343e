#pragma once

// The list of recently used files: paths most recent first, at most
// maxCount() of them, each once. Paths are normalised as they are added or
// removed: an existing file by its canonical path (links, "." and ".."
// resolved), any other path by QDir::cleanPath. Made only as the base of a
// list that stores itself (PersistentRecentFiles).
//
// Thread: GUI only.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

class ZEPHON_CORE_EXPORT RecentFiles : public QObject
{
    Q_OBJECT

public:
    ~RecentFiles() override;

    // Puts the normalised `path` first. A path already listed (compared
    // under caseSensitivity()) moves to the front and the length stays;
    // a new path that makes the list longer than maxCount() drops the
    // oldest. Emits changed(); always true.
    virtual bool addFile(const QString &path);
    // Removes the first entry whose text is `path`, else the first entry
    // equal to the normalised `path`, and emits changed(). False, with
    // nothing changed or emitted, when there is none.
    virtual bool removeFile(const QString &path);
    // Empties the list; emits changed() only when it held entries.
    virtual void clear();

    const QStringList &files() const { return m_files; }
    int maxCount() const { return m_maxCount; }
    Qt::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }

    // The canonical path of an existing file, else the cleaned path.
    static QString normalisedPath(const QString &path);

Q_SIGNALS:
    void changed();
    // A path chosen from the list. Emitted by whoever offers the list to the
    // user, never by the list itself.
    void triggered(const QString &path);

protected:
    // `maxCount` is the limit of the list (5 for the program's recent
    // projects); a limit below 1 keeps the list empty.
    RecentFiles(int maxCount, QObject *parent);

    void setCaseSensitivity(Qt::CaseSensitivity sensitivity) { m_caseSensitivity = sensitivity; }
    // Replaces the entries as they are given, with no normalisation and no signal.
    void setFiles(const QStringList &files) { m_files = files; }

private:
    QStringList m_files;
    int m_maxCount;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseSensitive;
};
