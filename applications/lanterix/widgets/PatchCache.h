#pragma once

// The process-wide index of the open project's patch, for the look-ups of the
// patch editor, the clipboard and the output code.
//
// Stand-in: holds the records given to insertRecord and answers by universe;
// the patch editor completes it with building the index from the project's
// universes, the look-ups by fixture and part, and the change signal.
//
// Thread: GUI. Created on first use and kept until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/widgets/PatchRecordContainer.h"

#include <vector>

class LANTERIX_EXPORT PatchCache
{
public:
    static PatchCache &instance();

    // Adds a record (an equal one already held is not added twice).
    void insertRecord(const PatchRecordContainer::Entry &entry);
    void clear();

    // The records patched into universe `universeId` (array 30), in the
    // cache's order; empty when there are none.
    std::vector<PatchRecordContainer::Entry> findPatchByUniverse(quint32 universeId) const;

private:
    PatchCache() = default;

    PatchRecordContainer m_records;
};
