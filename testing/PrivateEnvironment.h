#pragma once

// The environment of a test or benchmark process: HOME and the XDG folders
// under a temporary folder, so settings, working folders and caches never
// touch the developer's own, and (unless already set) the offscreen platform,
// a pinned time zone and locale, so date texts are the same on every machine.
// Call before any Qt application object exists.

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtGlobal>

#include <ctime>

inline void setDefaultEnvironmentValue(const char *name, const char *value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// Points the process at `home` (which must be valid and outlive the process's
// use of it).
inline void usePrivateEnvironment(const QTemporaryDir &home)
{
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_STATE_HOME", root + "/.local/state");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    setDefaultEnvironmentValue("QT_QPA_PLATFORM", "offscreen");
    setDefaultEnvironmentValue("TZ", "Europe/London");
    setDefaultEnvironmentValue("LC_ALL", "C.UTF-8");
    tzset();
}
