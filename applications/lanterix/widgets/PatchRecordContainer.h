#pragma once

// A set of patch records: which channels of which universe a fixture element
// or pixture occupies. Records are unique and keep the order in which they
// were inserted. A plain value; one thread at a time.
//
// Stand-in: a record holds the universe it lies on and the six fields that
// travel with a copied universe, in their order: two signed 32-bit values
// (the fixture or pixture-slot number, then the fixture-part value), one
// 8-bit value and three 16-bit values. The patch editor completes the record
// (element, channel ranges by name) and the container's look-up indexes.
// Beside the six fields a record carries what the output code reads: the
// pixture container of a pixture record (-1 for a fixture record), the
// fixture model's patch group (mode) whose channels it places, its first
// channel and the mark that keeps it out of output.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/qglobal.h>

#include <array>
#include <vector>

class LANTERIX_EXPORT PatchRecordContainer
{
public:
    struct Entry
    {
        quint32 universe = 0;       // object number in array 30
        qint32 number = -1;         // fixture or pixture-slot number
        qint32 part = -1;           // fixture-part value
        quint8 byteValue = 255;
        std::array<quint16, 3> wordValues{};
        qint32 container = -1;           // pixture container (array 38); -1 for a fixture record
        quint32 patchGroup = 0xFFFFFFFF; // the model's patch group; all ones: every channel
        quint16 firstChannel = 0;        // zero-based, on the universe
        bool excludedFromOutput = false;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    // False, with nothing added, when an equal record is already present.
    bool insert(const Entry &entry);
    void clear() { m_entries.clear(); }
    // In insertion order.
    const std::vector<Entry> &entries() const { return m_entries; }
    // The records lying on `universe`, in insertion order.
    std::vector<Entry> onUniverse(quint32 universe) const;

private:
    std::vector<Entry> m_entries;
};
