#include "os/TerminationRequests.h"

#include "os/DebugOutput.h"

#include <QtCore/QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The write end of the live object's pipe, -1 when none.
std::atomic<int> s_writeFd{-1};

void onTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = s_writeFd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds enough requests; the byte may be dropped.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationRequests::TerminationRequests(QObject *parent)
    : QObject(parent)
{
    QB_ASSERT(s_writeFd.load() < 0);
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without the pipe the signals keep their default action: the
        // process still ends, only without the orderly teardown.
        debugPrintf("Termination requests cannot be caught: pipe failed (errno %d)\n", errno);
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    s_writeFd.store(m_pipe[1]);

    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &m_previousActions[i]);
}

TerminationRequests::~TerminationRequests()
{
    if (m_pipe[1] < 0)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &m_previousActions[i], nullptr);
    s_writeFd.store(-1);
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationRequests::startWatching()
{
    if (m_notifier || m_pipe[0] < 0)
        return;
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationRequests::readPipe);
}

void TerminationRequests::readPipe()
{
    unsigned char bytes[16];
    for (;;) {
        const ssize_t count = ::read(m_pipe[0], bytes, sizeof bytes);
        if (count <= 0)
            return; // EAGAIN: drained
        for (ssize_t i = 0; i < count; ++i)
            Q_EMIT terminationRequested(int(bytes[i]));
    }
}
