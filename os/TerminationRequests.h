#pragma once

// Turns the requests to end the process that Linux delivers as signals
// (SIGTERM from the session or a service manager, SIGINT from a terminal)
// into a Qt signal on the GUI thread, so the program leaves its event loop
// and tears down in order instead of dying mid-way.
//
// Two steps, because the signal actions must be in place before the
// application object exists while the notifier needs its event loop:
// construction installs the signal actions, which only write the signal
// number into a pipe (async-signal-safe); startWatching(), once the
// application object exists, reads the pipe from the event loop and emits
// terminationRequested for each signal, also for those that came earlier.
//
// Thread: construct, start and destroy on the main thread. One object at a
// time per process (a second construction is a programming error). The
// destructor restores the earlier signal actions.

#include "os/OsGlobal.h"

#include <QtCore/QObject>

#include <csignal>
#include <iterator>

class QSocketNotifier;

class QUELBY_OS_EXPORT TerminationRequests : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSignals[] = {SIGTERM, SIGINT};
    static constexpr int kSignalCount = int(std::size(kSignals));

    explicit TerminationRequests(QObject *parent = nullptr);
    ~TerminationRequests() override;

    // Needs the QCoreApplication. Calling it again does nothing.
    void startWatching();

Q_SIGNALS:
    // `signalNumber` is SIGTERM or SIGINT.
    void terminationRequested(int signalNumber);

private:
    void readPipe();

    int m_pipe[2] = {-1, -1};
    struct sigaction m_previousActions[kSignalCount];
    QSocketNotifier *m_notifier = nullptr;
};
