#pragma once

// The process-wide index of the open project's patch, for the look-ups of the
// patch editor, the clipboard and the output code.
//
// Stand-in: holds the records given to insertRecord and answers by universe,
// fixture and part, and collects the changed universes and fixtures that
// flush announces; the patch editor completes it with building the index
// from the project's universes and with marking the changes it is told of.
//
// Thread: GUI. Created on first use and kept until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/widgets/PatchRecordContainer.h"

#include <QtCore/QObject>
#include <QtCore/QSet>

#include <vector>

class LANTERIX_EXPORT PatchCache : public QObject
{
    Q_OBJECT

public:
    static PatchCache &instance();

    // Adds a record (an equal one already held is not added twice).
    void insertRecord(const PatchRecordContainer::Entry &entry);
    void clear();
    // Rebuilds the index from the open project. The stand-in cannot read the
    // patch yet: it starts empty, as a freshly opened project's index does
    // before the patch editor fills it.
    void rebuild();

    // The records patched into universe `universeId` (array 30), in the
    // cache's order; empty when there are none.
    std::vector<PatchRecordContainer::Entry> findPatchByUniverse(quint32 universeId) const;
    // The records of fixture `fixture` (array 2): number equal, no
    // container; in the cache's order.
    std::vector<PatchRecordContainer::Entry> findPatchByFixture(qint32 fixture) const;
    // The records of one part: `partKey` is the pixture number shifted left
    // by 8, ORed with the container number capped at 255 (255 also stands
    // for -1). Matches records of that number (all ones for numbers at or
    // above 0xFFFFFF) whose container, capped the same way, is the low byte.
    std::vector<PatchRecordContainer::Entry> findPatchByFixturePart(quint32 partKey) const;

    // Changes collected during an edit: universe object numbers (array 30)
    // and fixture numbers (array 2).
    void markUniverseChanged(quint32 universeId) { m_changedUniverses.insert(universeId); }
    void markFixtureChanged(qint32 fixture) { m_changedFixtures.insert(fixture); }
    // After an edit: emits patchChanged with both sets when either is not
    // empty, then empties them.
    void flush();

Q_SIGNALS:
    void patchChanged(const QSet<quint32> &universes, const QSet<qint32> &fixtures);

private:
    PatchCache() = default;

    PatchRecordContainer m_records;
    QSet<quint32> m_changedUniverses;
    QSet<qint32> m_changedFixtures;
};
