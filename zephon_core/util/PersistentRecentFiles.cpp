#include "zephon_core/util/PersistentRecentFiles.h"

#include "zephon_core/util/VersionedSettings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QVariant>

PersistentRecentFiles::PersistentRecentFiles(const QString &keyPrefix, int maxCount, QObject *parent)
    : RecentFiles(maxCount, parent), m_keyPrefix(keyPrefix)
{
    setCaseSensitivity(Qt::CaseSensitive);
}

PersistentRecentFiles::~PersistentRecentFiles() = default;

QString PersistentRecentFiles::key(int position) const
{
    return tr("%1%2").arg(m_keyPrefix, QString::number(position));
}

void PersistentRecentFiles::restore()
{
    VersionedSettings &settings = VersionedSettings::instance();
    QStringList restored;
    for (int position = 1; position <= maxCount(); ++position) {
        const QVariant stored = settings.value(key(position), QVariant(), true);
        if (stored.isNull() || stored.typeId() != QMetaType::QString)
            continue;
        const QString path = stored.toString();
        if (QFileInfo::exists(path))
            restored.append(path);
    }
    setFiles(restored);
}

void PersistentRecentFiles::store()
{
    VersionedSettings &settings = VersionedSettings::instance();
    const QStringList &entries = files();
    for (int position = 1; position <= entries.size(); ++position)
        settings.setValue(key(position), entries.at(position - 1));
    for (int position = int(entries.size()) + 1; position <= maxCount(); ++position)
        settings.remove(key(position), true);
}

bool PersistentRecentFiles::addFile(const QString &path)
{
    RecentFiles::addFile(path);
    store();
    return true;
}

bool PersistentRecentFiles::removeFile(const QString &path)
{
    const bool removed = RecentFiles::removeFile(path);
    if (removed)
        store();
    return removed;
}

void PersistentRecentFiles::clear()
{
    RecentFiles::clear();
    store();
}
