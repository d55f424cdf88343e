#pragma once

// A thread of its own that runs one function at a time on request; run()
// waits for the function and rethrows what it threw. Lets a test interleave
// two threads' transactions step by step, without sleeping.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class WorkerThread
{
public:
    WorkerThread() : m_thread([this] { loop(); }) {}
    ~WorkerThread() { stop(); }
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    void run(std::function<void()> task)
    {
        std::unique_lock lock(m_mutex);
        m_task = std::move(task);
        m_error = nullptr;
        m_done = false;
        m_wake.notify_all();
        m_wake.wait(lock, [this] { return m_done; });
        if (m_error)
            std::rethrow_exception(m_error);
    }

    // Ends the thread (its thread-local storage is destroyed) and waits.
    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_wake.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || m_task; });
            if (!m_task)
                return;
            std::function<void()> task = std::move(m_task);
            m_task = nullptr;
            lock.unlock();
            std::exception_ptr error;
            try {
                task();
            } catch (...) {
                error = std::current_exception(); // handed to run(), which rethrows it
            }
            lock.lock();
            m_error = error;
            m_done = true;
            m_wake.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_task;
    std::exception_ptr m_error;
    bool m_done = false;
    bool m_stopping = false;
    std::thread m_thread;
};
