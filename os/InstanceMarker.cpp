#include "os/InstanceMarker.h"

#include <QtCore/QDir>
#include <QtCore/QLockFile>
#include <QtCore/QStandardPaths>

InstanceMarker::InstanceMarker(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    m_path = folder + QLatin1Char('/') + name + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(m_path);
    // Age never makes the mark stale: only a lock whose process is gone is.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
}

InstanceMarker::~InstanceMarker() = default;
