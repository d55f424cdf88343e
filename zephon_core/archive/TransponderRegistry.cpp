#include "zephon_core/archive/TransponderRegistry.h"

#include "os/DebugOutput.h"

#include <exception>
#include <vector>

namespace Archive {

void TransponderRegistry::add(Transponder *transponder)
{
    if (isNotifyingThread()) { // the lock is ours already
        m_members.insert(transponder);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_members.insert(transponder);
}

void TransponderRegistry::remove(Transponder *transponder)
{
    if (isNotifyingThread()) {
        m_members.erase(transponder);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_members.erase(transponder);
}

bool TransponderRegistry::isEmpty() const
{
    if (isNotifyingThread())
        return m_members.empty();
    std::lock_guard lock(m_mutex);
    return m_members.empty();
}

void TransponderRegistry::notifyAll(const Transponder::Signal &signal)
{
    std::lock_guard lock(m_mutex);
    if (m_members.empty())
        return;
    struct NotifyingScope
    {
        std::atomic<std::thread::id> &thread;
        explicit NotifyingScope(std::atomic<std::thread::id> &t) : thread(t) { thread.store(std::this_thread::get_id()); }
        ~NotifyingScope() { thread.store(std::thread::id()); }
    } scope(m_notifyingThread);

    // Members may leave or join from inside notify; walk a copy and skip
    // those that left.
    const std::vector<Transponder *> members(m_members.begin(), m_members.end());
    for (Transponder *member : members) {
        if (!m_members.count(member))
            continue;
        try {
            member->notify(signal);
        } catch (const std::exception &e) {
            debugPrintf("%s - exception in change signal receiver\n", e.what());
        }
    }
}

} // namespace Archive
