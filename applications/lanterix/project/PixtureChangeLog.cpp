#include "applications/lanterix/project/PixtureChangeLog.h"

void PixtureChangeLog::containerReplaced(qint32 container)
{
    KindMap &changes = m_containers[container];
    changes.clear();
    changes.emplace(Replaced, BitVector());
}

const PixtureChangeLog::KindMap *PixtureChangeLog::changesOf(qint32 container) const
{
    const auto found = m_containers.find(container);
    return found == m_containers.end() ? nullptr : &found->second;
}

void PixtureChangeLog::merge(qint32 container, KindMap &&records)
{
    KindMap &changes = m_containers[container];
    if (isReplaced(changes))
        return;
    if (isReplaced(records)) {
        changes.clear();
        changes.emplace(Replaced, BitVector());
        return;
    }
    for (auto &[kind, slots] : records) {
        const auto found = changes.find(kind);
        if (found == changes.end()) {
            changes.emplace(kind, std::move(slots));
            continue;
        }
        // The scope's set may reach past the log's (pixtures placed beyond
        // the old end): grow first, or those slots would be lost.
        BitVector &logged = found->second;
        if (logged.size() < slots.size())
            logged.resize(slots.size());
        else if (slots.size() < logged.size())
            slots.resize(logged.size());
        logged |= slots;
    }
}

bool PixtureChangeLog::isReplaced(const KindMap &changes)
{
    return changes.contains(Replaced);
}

const BitVector *PixtureChangeLog::slotsOf(const KindMap &changes, Kind kind)
{
    const auto found = changes.find(kind);
    return found == changes.end() ? nullptr : &found->second;
}

bool PixtureChangeLog::onlyGeometry(const KindMap &changes)
{
    return changes.size() == 1 && changes.begin()->first == Geometry;
}
