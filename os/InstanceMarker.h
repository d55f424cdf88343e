#pragma once

// The machine-wide mark that an instance of the program runs: a named lock
// taken for the life of the process. It never stops a second instance; the
// second one only finds the mark taken. On Linux the name is a lock file in
// the user's runtime folder (QStandardPaths::RuntimeLocation, else the
// temporary folder); the lock is released when the marker is destroyed or
// the process ends, also by a crash (a lock whose process is gone is stale
// and taken over).
//
// Thread: any; one object per name and process is meant (main keeps it).

#include "os/OsGlobal.h"

#include <QtCore/QString>

#include <memory>

class QLockFile;

class QUELBY_OS_EXPORT InstanceMarker
{
public:
    // Tries once, without waiting, to take the mark `name` (a file name:
    // no "/"). Failure to take it is not an error.
    explicit InstanceMarker(const QString &name);
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker &) = delete;
    InstanceMarker &operator=(const InstanceMarker &) = delete;

    // True when this object holds the mark: no other live instance had it.
    [[nodiscard]] bool isFirstInstance() const { return m_held; }
    // The lock file's path.
    [[nodiscard]] const QString &path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
