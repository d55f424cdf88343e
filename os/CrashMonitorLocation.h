#pragma once

// Where the crash monitor program is looked for, and the record that names it
// to the crash client (see CrashClient). The monitor is an outside program;
// on Linux the crash client records crashes itself, so this only fixes the
// layout in which a monitor would be found.
//
// Thread: main thread, before the application object exists (reads the file
// system and creates the SharedClientInfo block).

#include "os/OsGlobal.h"

#include <QtCore/QString>

// The three texts main hands to the crash client, in this order.
struct CrashMonitorConfig
{
    // The folder that holds the monitor program, without a trailing separator.
    QString monitorFolder;
    // The monitor's file name with its leading separator, so that folder +
    // file name is the program's full path.
    QString monitorFile;
    // The name the monitor and the client share.
    QString serviceName;
};

inline constexpr char kCrashMonitorFileName[] = "/quelby_monitor.exe";
inline constexpr char kCrashServiceName[] = "QuelbyLanterixCrashServices";

// Creates the SharedClientInfo block of this process first (so that it exists
// before a monitor could start), then fills the monitor folder and file name
// of `config`: the program's own folder when it holds the monitor program,
// else the development layout two folder levels above the program folder +
// "/crash_monitor/bin/" + `developmentSubfolder` (not checked).
//
// The program path is `argv[0]` as the caller passed it, made absolute against
// the current folder; when `argc` is 0 or `argv[0]` holds no "/" (a program
// started through PATH), the running executable's own path is used instead,
// so a bare name never passes for a folder. The service name is left alone.
QUELBY_OS_EXPORT void findCrashMonitor(int argc, char **argv, CrashMonitorConfig &config,
                                       const QString &developmentSubfolder);

namespace Internal {

// The folder look-up of findCrashMonitor for the program at `programPath`
// (absolute or relative to the current folder); no shared block is made.
QUELBY_OS_EXPORT QString crashMonitorFolder(const QString &programPath, const QString &developmentSubfolder);

} // namespace Internal
