#pragma once

// The program's crash-dump client. `main` makes it before the application
// object and destroys it after, so a crash anywhere in between is recorded.
// Owned by `main`; construct and destroy on the main thread.
//
// The crash monitor (a separate program that would write dumps and report
// them) does not exist for Linux, so the client always records crashes itself:
// it does not start the monitor program, does not wait (up to 2000 ms) for the
// monitor's semaphore and does not connect to a dump pipe. It installs the
// in-process crash-note handler (see CrashNoteHandler) and prints "Internal
// crash dump generation\n" on the debug output. The program runs on normally;
// nothing here can stop it. The monitor folder, monitor file and service name
// are kept as given, for the shape callers rely on.

#include "os/OsGlobal.h"

#include <QtCore/QString>

#include <memory>

class CrashNoteHandler;

class QUELBY_OS_EXPORT CrashClient
{
public:
    // Where crash notes go, and what they call the program before the
    // application has written the SharedClientInfo block.
    struct NoteSettings
    {
        QString folder;      // empty: defaultNoteFolder()
        QString programName; // empty: the running program's file name
        QString versionText; // empty: no version line from set-up
    };

    // `monitorFile` begins with a separator: the monitor program would be
    // `monitorFolder` + `monitorFile`. `serviceName` is the name the monitor
    // and the client share.
    CrashClient(const QString &monitorFolder, const QString &monitorFile, const QString &serviceName,
                const NoteSettings &noteSettings = {});
    // Removes the crash handler (restoring the earlier signal actions), then
    // the strings.
    ~CrashClient();
    CrashClient(const CrashClient &) = delete;
    CrashClient &operator=(const CrashClient &) = delete;

    [[nodiscard]] const QString &monitorFolder() const { return m_monitorFolder; }
    [[nodiscard]] const QString &monitorFile() const { return m_monitorFile; }
    [[nodiscard]] const QString &serviceName() const { return m_serviceName; }
    // The folder the notes are written into, or empty when they go to standard
    // error (the folder could not be made).
    [[nodiscard]] const QString &noteFolder() const { return m_noteFolder; }

    // "$XDG_STATE_HOME/Quelby Duzirire/crashes", with "~/.local/state" when
    // XDG_STATE_HOME is unset or not absolute.
    [[nodiscard]] static QString defaultNoteFolder();

private:
    QString m_monitorFolder;
    QString m_monitorFile;
    QString m_serviceName;
    QString m_noteFolder;
    std::unique_ptr<CrashNoteHandler> m_handler;
};
