#include "os/OsThread.h"

#include "os/DebugOutput.h"

#include <cxxabi.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>

namespace {

// Shared by the starting thread and the new thread. The new thread reports
// its kernel id, then waits until the starter has set its priority and name:
// the entry function never runs at the wrong priority.
struct Launch
{
    OsThread::EntryFunction entry = nullptr;
    void *userData = nullptr;
    std::string name;

    std::mutex mutex;
    std::condition_variable changed;
    quint32 threadId = 0; // guarded by mutex; set by the new thread
    bool released = false; // guarded by mutex; set by the starter
};

void *runThread(void *argument)
{
    // The thread holds its own reference, so the launch block outlives
    // whichever side finishes with it last.
    std::shared_ptr<Launch> launch(*static_cast<std::shared_ptr<Launch> *>(argument));
    {
        std::unique_lock lock(launch->mutex);
        launch->threadId = currentThreadId();
        launch->changed.notify_all();
        launch->changed.wait(lock, [&] { return launch->released; });
    }
    try {
        launch->entry(launch->userData);
    } catch (abi::__forced_unwind &) {
        throw; // pthread_exit unwinds through here and must go on
    } catch (...) {
        // The thread ends here; the process carries on.
        debugPrintf("Thread %s exited due to uncaught exception\n", launch->name.c_str());
    }
    return nullptr;
}

// Applies a priority index to the thread with kernel id `threadId`. Returns 0
// or the errno of the failed call.
int applyPriority(quint32 threadId, int priorityIndex)
{
    const int step = std::min(priorityIndex, 5) - OsThread::kNormalPriority;
    if (step == 0)
        return 0;
    if (priorityIndex < 1) {
        sched_param parameters{};
        parameters.sched_priority = 0;
        return ::sched_setscheduler(pid_t(threadId), SCHED_IDLE, &parameters) == 0 ? 0 : errno;
    }
    // The new thread inherits the starter's nice value; the index moves it
    // from there, and index 1 is always the lowest.
    errno = 0;
    const int base = ::getpriority(PRIO_PROCESS, 0);
    if (base == -1 && errno != 0)
        return errno;
    int nice = 19;
    switch (step) {
    case -2: nice = 19; break;
    case -1: nice = base + 10; break;
    case 1: nice = base - 5; break;
    default: nice = base - 10; break;
    }
    nice = std::clamp(nice, -20, 19);
    return ::setpriority(PRIO_PROCESS, id_t(threadId), nice) == 0 ? 0 : errno;
}

} // namespace

OsThread::~OsThread()
{
    join();
}

bool OsThread::start(EntryFunction entry, void *userData, const char *name, int priorityIndex)
{
    QB_SOFT_ASSERT(!m_hasHandle);
    if (m_hasHandle)
        return false;

    m_entry = entry;
    m_userData = userData;
    m_name = name ? name : "";

    auto launch = std::make_shared<Launch>();
    launch->entry = entry;
    launch->userData = userData;
    launch->name = m_name;

    pthread_t handle{};
    const int created = ::pthread_create(&handle, nullptr, runThread, &launch);
    if (created != 0) {
        debugPrintf("Couldn't create thread, error %d\n", created);
        return false;
    }

    quint32 threadId = 0;
    {
        std::unique_lock lock(launch->mutex);
        launch->changed.wait(lock, [&] { return launch->threadId != 0; });
        threadId = launch->threadId;
    }

    if (const int error = applyPriority(threadId, priorityIndex); error != 0)
        debugPrintf("Couldn't set thread priority, error %d\n", error);
    // The platform keeps 15 bytes of a thread name; a failure only loses the label.
    const std::string platformName = m_name.substr(0, 15);
    ::pthread_setname_np(handle, platformName.c_str());

    {
        std::lock_guard lock(launch->mutex);
        launch->released = true;
    }
    launch->changed.notify_all();

    m_handle = handle;
    m_hasHandle = true;
    m_threadId = threadId;
    return true;
}

void OsThread::join()
{
    if (!m_hasHandle)
        return;
    const int joined = ::pthread_join(m_handle, nullptr);
    if (joined != 0) {
        // Only a join from the thread itself fails here; let the platform
        // reclaim the thread when it ends rather than keep a handle that can
        // never be joined.
        debugPrintf("Couldn't join thread, error %d\n", joined);
        ::pthread_detach(m_handle);
    }
    m_handle = pthread_t{};
    m_hasHandle = false;
    m_threadId = 0;
}

quint32 currentThreadId()
{
    return quint32(::gettid());
}

void yieldThread()
{
    ::sched_yield();
}

void sleepMilliseconds(quint32 milliseconds)
{
    timespec remaining{};
    remaining.tv_sec = time_t(milliseconds / 1000u);
    remaining.tv_nsec = long(milliseconds % 1000u) * 1000000L;
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}
