#pragma once

// Writes a crash note when the process dies of SIGSEGV, SIGBUS, SIGILL, SIGFPE
// or SIGABRT, then lets the signal end the process as it would have without
// the handler (default action, re-raised), so exit status and core dumps stay.
//
// The note is a small text file "crash-<seconds since 1970>-<process id>.txt"
// (mode 0600) in the crash folder: the signal, the fault address, the program
// name and version given at set-up, what the SharedClientInfo block says about
// the program and its open project (when the program has written it), and a
// backtrace. When the folder cannot be made, or the file cannot be created, the
// note goes to standard error instead. The handler runs on an alternate signal
// stack, so a stack overflow is reported too, and uses only async-signal-safe
// calls: everything it prints is prepared when the handler is installed.
//
// Thread: construct and destroy on the same thread (the alternate stack belongs
// to that thread; crashes on other threads are handled on their own stacks).
// Installs process-wide signal actions for its lifetime and restores the earlier
// ones when destroyed; handlers made later must be destroyed first. Destroy it
// only when no other thread can crash any more (main does so at the very end).

#include "os/OsGlobal.h"

#include <QtCore/QString>

#include <csignal>
#include <iterator>
#include <memory>

class CrashNoteHandler
{
public:
    struct Settings
    {
        QString folder;      // made when missing; empty: notes go to standard error
        QString programName; // empty: the running program's file name
        QString versionText; // empty: no version line from set-up
    };

    explicit CrashNoteHandler(const Settings &settings);
    ~CrashNoteHandler();
    CrashNoteHandler(const CrashNoteHandler &) = delete;
    CrashNoteHandler &operator=(const CrashNoteHandler &) = delete;

    // Whether notes go to files in the folder (false: standard error).
    [[nodiscard]] bool writesFiles() const;

    // The signals handled, in this order.
    static constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
    static constexpr int kSignalCount = int(std::size(kSignals));

    // What the signal handler reads; prepared before installation, never
    // changed while installed.
    struct NoteState;

private:
    std::unique_ptr<NoteState> m_state;
    const NoteState *m_previousState = nullptr;
    struct sigaction m_previousActions[kSignalCount];
    std::unique_ptr<char[]> m_alternateStack;
    stack_t m_previousAlternateStack{};
    bool m_alternateStackInstalled = false;
};
