#pragma once

// The copied elements of a timeline, as the timeline editor puts them on the
// clipboard: the first row of the copied selection, the source timeline, and
// per element its id, the rows it occupies relative to the first row, its
// own data (as the timeline writes it into an in-memory binary stream), its
// start, end, fade-in and fade-out and its label. The entries are kept from
// the top row down and, within a row, by start (see addEntry).
//
// Byte form (QDataStream, default settings): first row, timeline id
// (qint32 each); the entry count (16 bits); per entry the element id
// (qint32), the offset count (16 bits) and each offset (qint32) in ascending
// order, the element data (QByteArray), start, end, fade-in, fade-out (qint32
// each) and the label (QString).
//
// A plain value; any thread.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <set>
#include <vector>

class QDataStream;

struct LANTERIX_EXPORT CopiedTimelineElements
{
    // Counts are 16 bits in the byte form.
    static constexpr quint32 kMaxCount = 65535;

    struct Entry
    {
        qint32 elementId = 0;
        std::set<qint32> rowOffsets; // rows occupied minus the first row
        QByteArray elementData;
        qint32 start = 0;
        qint32 end = 0;
        qint32 fadeIn = 0;
        qint32 fadeOut = 0;
        QString label;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    qint32 firstRow = 0;
    qint32 timelineId = -1; // -1: no source timeline
    std::vector<Entry> entries;

    // Set before the entries are added.
    void setOrigin(qint32 row, qint32 timeline)
    {
        firstRow = row;
        timelineId = timeline;
    }
    // Inserts `entry` before the first entry that does not sort before it;
    // entries sort by their smallest row offset (an entry without offsets
    // after every row), then by start.
    void addEntry(Entry entry);

    friend bool operator==(const CopiedTimelineElements &, const CopiedTimelineElements &) = default;
};

// Writes the record. More than kMaxCount entries, or an entry with more than
// kMaxCount offsets, cannot be counted in 16 bits: nothing is written and the
// stream's status becomes WriteFailed.
LANTERIX_EXPORT QDataStream &operator<<(QDataStream &stream, const CopiedTimelineElements &record);
// Reads a record into `record` only when the whole record was read without
// error; otherwise `record` is unchanged and the stream's status is not Ok
// (ReadPastEnd for data cut short, ReadCorruptData for a count larger than
// the data left can hold). Read entries keep their stored order; a repeated
// offset is kept once.
LANTERIX_EXPORT QDataStream &operator>>(QDataStream &stream, CopiedTimelineElements &record);
