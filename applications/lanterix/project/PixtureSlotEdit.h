#pragma once

// An editor of one occupied slot of a pixture container, handed out by a
// PixtureEditScope: the setters change the slot's record in the scope's
// writable copy at once and collect change kinds (PixtureChangeLog::Kind) in
// flags(); PixtureEditScope::commitSlotEdit records them for the slot.
//
// The editor points into the container's slot storage: use it only while its
// scope lives and before any removal in the scope (removing the last pixture
// of a page releases the page's storage).
//
// Thread: that of its scope.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QPointF>

class Pixture;
class PixtureEditScope;

class LANTERIX_EXPORT PixtureSlotEdit
{
public:
    quint32 slotIndex() const { return m_slot; }
    // The kinds collected so far (bit values of PixtureChangeLog::Kind).
    int flags() const { return m_flags; }

    // Each coordinate is rounded to two decimals (halves away from zero) and
    // stored as 16.16 fixed point truncated toward zero (see toFixedPoint).
    // Adds Geometry.
    void setPosition(double x, double y);
    // Layout units: the fixed-point values / 65536.
    QPointF position() const;
    // Degrees, stored as given. Adds Geometry.
    void setRotation(float degrees);
    float rotation() const;
    // Fixture model (array 34; -1 none). The container's element total
    // follows the change. Adds Geometry and FixtureModel.
    void setFixtureModel(qint16 model);
    qint16 fixtureModel() const;
    // Replaces the low 24 bits of the slot's first word; the high byte stays.
    // Adds Number.
    void setNumber(quint32 number);
    quint32 number() const;
    // The high byte of the first word (the maximum intensity); adds nothing.
    void setHighByte(quint8 value);
    quint8 highByte() const;

    // A coordinate as stored: round(value x 100) / 100 in 16.16 fixed point,
    // truncated toward zero; values beyond the 32-bit range are clamped to
    // it and NaN gives 0.
    static qint32 toFixedPoint(double value);

private:
    friend class PixtureEditScope;
    PixtureSlotEdit(PixtureEditScope &scope, Pixture &record, quint32 slot);

    int m_flags = 0;
    Pixture *m_record;
    quint32 m_slot;
    PixtureEditScope *m_scope;
};
