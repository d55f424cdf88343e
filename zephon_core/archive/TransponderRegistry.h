#pragma once

// The transponders of one kind (array or object) subscribed to one array.
// Thread: any. A non-recursive mutex guards the set and is held while the
// members are notified, so registration from another thread waits for the
// delivery to end; the notifying thread itself may add or remove members from
// inside notify (a receiver that deletes itself or a sibling): an added
// member is first notified by the next delivery, a removed one is not
// notified again.

#include "zephon_core/archive/Transponder.h"

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace Archive {

class TransponderRegistry
{
public:
    TransponderRegistry() = default;
    TransponderRegistry(const TransponderRegistry &) = delete;
    TransponderRegistry &operator=(const TransponderRegistry &) = delete;

    void add(Transponder *transponder);
    void remove(Transponder *transponder);
    bool isEmpty() const;

    // Calls notify on every member (in address order: the order means
    // nothing). A std::exception thrown by a member is written to the debug
    // output and the others are still notified.
    void notifyAll(const Transponder::Signal &signal);

private:
    bool isNotifyingThread() const { return m_notifyingThread.load() == std::this_thread::get_id(); }

    mutable std::mutex m_mutex;
    std::atomic<std::thread::id> m_notifyingThread{};
    std::set<Transponder *> m_members; // guarded by m_mutex
};

} // namespace Archive
