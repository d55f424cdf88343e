#pragma once

// A thin handle on one platform thread that runs a plain entry function, plus
// the calling-thread services (id, yield, sleep). Not a QObject and holds no
// lock: start and join are called by the owning thread only. The owner asks
// the thread to stop by its own means (typically a flag the loop reads)
// before joining.

#include "os/OsGlobal.h"

#include <pthread.h>

#include <string>

class QUELBY_OS_EXPORT OsThread
{
public:
    using EntryFunction = void (*)(void *userData);

    // Priority indexes: kNormalPriority is the platform default; 1 is the
    // lowest (nice 19), 2 below normal, 4 above normal, 5 the highest.
    // Indexes below 1 make the thread idle-only (SCHED_IDLE); indexes above 5
    // count as 5. Raising above normal needs the privilege to lower the nice
    // value; without it the thread runs at normal priority.
    static constexpr int kNormalPriority = 3;

    OsThread() = default;
    // Joins a thread still held, so ask it to stop first.
    ~OsThread();
    OsThread(const OsThread &) = delete;
    OsThread &operator=(const OsThread &) = delete;

    // Starts a thread that runs entry(userData). `name` is copied; it names the
    // thread to the platform (first 15 bytes) and in the message printed when
    // an exception escapes `entry`, which ends the thread but not the process.
    // The priority is applied before `entry` runs; if it cannot be, "Couldn't
    // set thread priority, error %d\n" is printed and the thread runs anyway.
    // Returns false, after printing "Couldn't create thread, error %d\n",
    // when no thread could be made; the object then holds no thread.
    // Precondition: no thread is held (never started, or joined).
    [[nodiscard]] bool start(EntryFunction entry, void *userData, const char *name,
                             int priorityIndex = kNormalPriority);

    // Waits without limit for the thread to end, then forgets it: the id
    // becomes 0 and no thread is held. Does nothing when no thread is held,
    // so a second join, or a join of a thread never started, is harmless.
    void join();

    // The platform id of the started thread; 0 before start and after join.
    [[nodiscard]] quint32 threadId() const { return m_threadId; }
    [[nodiscard]] bool isStarted() const { return m_hasHandle; }
    [[nodiscard]] const std::string &name() const { return m_name; }

private:
    EntryFunction m_entry = nullptr;
    void *m_userData = nullptr;
    std::string m_name;
    quint32 m_threadId = 0;
    pthread_t m_handle{};
    bool m_hasHandle = false;
};

// The platform id of the calling thread (the kernel thread id; the main
// thread's id equals the process id).
QUELBY_OS_EXPORT quint32 currentThreadId();

// Gives up the rest of the calling thread's time slice.
QUELBY_OS_EXPORT void yieldThread();

// Sleeps for at least `milliseconds` ms; signals do not cut the sleep short.
QUELBY_OS_EXPORT void sleepMilliseconds(quint32 milliseconds);
