#pragma once

// The times of one day's astronomical events (sunrise, sunset, civil and
// nautical dawn and dusk) at the project's location, held for the
// astronomical timelines, triggers and conditions. The playback engine owns
// one, fills it (the solar computation itself is AstronomicalTimes) and reads
// it; this object only keeps the state, so what each location value holds
// and which event each slot stands for are the engine's to fix.
//
// A new calculator has no location (each of the three values is INT_MAX),
// six invalid event times, an invalid date and a last value of 0. The type is
// registered with the Qt meta-type system, whose default construction runs
// the default constructor in place.
//
// Thread: that of its owner (a QObject); no locking inside.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QObject>

#include <array>
#include <limits>

class LX_ENGINE_EXPORT AstronomicalEventCalculator : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLocationValueCount = 3;
    static constexpr int kEventCount = 6;
    // A location value that is not set.
    static constexpr qint32 kUnsetLocation = std::numeric_limits<qint32>::max();

    explicit AstronomicalEventCalculator(QObject *parent = nullptr);

    // `index` 0 to kLocationValueCount - 1; a broken index is a trap.
    qint32 locationValue(int index) const;
    void setLocationValue(int index, qint32 value);
    // True when none of the three values is kUnsetLocation.
    bool hasLocation() const;

    // `index` 0 to kEventCount - 1; a broken index is a trap.
    const QDateTime &eventTime(int index) const;
    void setEventTime(int index, const QDateTime &time);

    // The date the event times belong to.
    const QDate &date() const { return m_date; }
    void setDate(const QDate &date) { m_date = date; }

    // The engine's own last value (0 in a new calculator).
    qint32 engineValue() const { return m_engineValue; }
    void setEngineValue(qint32 value) { m_engineValue = value; }

private:
    std::array<qint32, kLocationValueCount> m_location;
    std::array<QDateTime, kEventCount> m_eventTimes;
    QDate m_date;
    qint32 m_engineValue = 0;
};
