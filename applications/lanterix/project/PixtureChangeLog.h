#pragma once

// Which slots of which pixture containers changed, and how, since the log was
// last emptied: the edit scopes (PixtureEditScope) merge their records into
// it when they end; the plan scenes and the project browser read it to update
// only what changed. Who keeps a log and when it is emptied is up to the
// object operations and views that share it.
//
// Per container (its object number in array 38) a kind map: change kind ->
// bit set over slot indexes (bit i: slot i). Kind Replaced stands for "every
// slot": once a container's map holds it, it is the only entry and nothing
// else is recorded for that container.
//
// Thread: GUI (that of the edits and their readers). A plain value.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/qglobal.h>

#include <map>

class LANTERIX_EXPORT PixtureChangeLog
{
public:
    // Change kinds, as bit values; a slot may carry several.
    enum Kind : int {
        Geometry = 1,      // position or rotation
        Filled = 2,        // a pixture placed or a slot record replaced
        Emptied = 4,       // a pixture removed
        Number = 8,        // the slot's 24-bit number
        FixtureModel = 16, // the slot's fixture model
        Replaced = 32,     // the whole container was replaced or created
    };
    using KindMap = std::map<int, BitVector>;

    // The container's kind map becomes the single entry Replaced (an empty set).
    void containerReplaced(qint32 container);
    // The container's kind map; null when nothing is recorded for it.
    const KindMap *changesOf(qint32 container) const;
    const std::map<qint32, KindMap> &containers() const { return m_containers; }
    void clear() { m_containers.clear(); }

    // Folds the records of one edit scope into the container's kind map:
    // nothing when the log already holds Replaced for it; Replaced alone when
    // the records hold it; otherwise each kind's slots are added to the log's
    // set of that kind (which grows to hold every slot recorded).
    void merge(qint32 container, KindMap &&records);

    // Readers' questions about a kind map.
    static bool isReplaced(const KindMap &changes);
    // The slots of one kind; null when the kind is not recorded.
    static const BitVector *slotsOf(const KindMap &changes, Kind kind);
    // True when only geometry changed (the map's one entry is Geometry).
    static bool onlyGeometry(const KindMap &changes);

private:
    std::map<qint32, KindMap> m_containers;
};
