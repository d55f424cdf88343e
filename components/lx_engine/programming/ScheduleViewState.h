#pragma once

// The saved state of the schedule view (array 35, object 12): a view mode, a
// first flag set, one flag per space (bit n for object n of array 45, the
// spaces; the space operations clear the bit of a space they remove) and a
// byte array; besides these, values the view keeps only in memory (a date,
// two counters, and a number that streams older than 383 carried).
//
// Stored form (inside the object's element): uint8 view mode; below stream
// version 383 one double (kept in memory only); bitvector (first flag set);
// from 381 bitvector (space flags); from 385 byte array. Save writes uint8,
// bitvector, bitvector, byte array.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>

class LX_ENGINE_EXPORT ScheduleViewState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 514;
    static constexpr Archive::ArrayId kArrayId = 35;
    static constexpr quint16 kSpaceFlagsVersion = 381;
    static constexpr quint16 kNoLegacyNumberVersion = 383;
    static constexpr quint16 kViewBytesVersion = 385;

    quint8 viewMode() const { return m_viewMode; }
    void setViewMode(quint8 mode) { m_viewMode = mode; }
    const BitVector &firstFlags() const { return m_firstFlags; }
    void setFirstFlags(const BitVector &flags) { m_firstFlags = flags; }
    const BitVector &spaceFlags() const { return m_spaceFlags; }
    // On sets bit `space`, growing the set to space + 1 bits when needed;
    // off clears it and does nothing when the bit lies beyond the set. A
    // negative space (-1, none) changes nothing.
    void setSpaceFlag(qint32 space, bool on);
    const QByteArray &viewBytes() const { return m_viewBytes; }
    void setViewBytes(const QByteArray &bytes) { m_viewBytes = bytes; }

    // Not stored.
    const QDate &date() const { return m_date; }
    void setDate(const QDate &date) { m_date = date; }
    qint32 firstCounter() const { return m_firstCounter; }
    qint32 secondCounter() const { return m_secondCounter; }
    void setCounters(qint32 first, qint32 second)
    {
        m_firstCounter = first;
        m_secondCounter = second;
    }
    // Read from streams below version 383, never written.
    double legacyNumber() const { return m_legacyNumber; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_viewMode = 1;
    BitVector m_firstFlags;
    BitVector m_spaceFlags;
    QByteArray m_viewBytes;
    QDate m_date;
    double m_legacyNumber = 0.0;
    qint32 m_firstCounter = 0;
    qint32 m_secondCounter = 0;
};
