#include "zephon_core/util/RecentFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

qsizetype indexOfPath(const QStringList &files, const QString &path, Qt::CaseSensitivity sensitivity)
{
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files.at(i).compare(path, sensitivity) == 0)
            return i;
    }
    return -1;
}

} // namespace

RecentFiles::RecentFiles(int maxCount, QObject *parent)
    : QObject(parent), m_maxCount(maxCount)
{
}

RecentFiles::~RecentFiles() = default;

QString RecentFiles::normalisedPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
    }
    return QDir::cleanPath(path);
}

bool RecentFiles::addFile(const QString &path)
{
    const QString normalised = normalisedPath(path);
    const qsizetype found = indexOfPath(m_files, normalised, m_caseSensitivity);
    if (found < 0) {
        m_files.prepend(normalised);
        if (m_files.size() > m_maxCount)
            m_files.removeLast();
    } else {
        // A case-insensitive match takes the spelling just given.
        const QString entry = m_caseSensitivity == Qt::CaseSensitive ? m_files.at(found) : normalised;
        m_files.removeAt(found);
        m_files.prepend(entry);
    }
    Q_EMIT changed();
    return true;
}

bool RecentFiles::removeFile(const QString &path)
{
    // The entry's own text first: an entry that no longer equals its
    // normalised form (a link made after it was added) must still be
    // removable by the text the list shows, and must not take another entry
    // that names the same file with it.
    qsizetype found = indexOfPath(m_files, path, m_caseSensitivity);
    if (found < 0)
        found = indexOfPath(m_files, normalisedPath(path), m_caseSensitivity);
    if (found < 0)
        return false;
    m_files.removeAt(found);
    Q_EMIT changed();
    return true;
}

void RecentFiles::clear()
{
    if (m_files.isEmpty())
        return;
    m_files.clear();
    Q_EMIT changed();
}
