#pragma once

// The application's one-second clock tick for the text slots that show the
// time and the date: every tick tells the slot "time" that it changed, and
// the slot "date" too when the date differs from the previous tick's (the
// first tick always counts).
//
// Thread: GUI (the application's timer event). Ownership: held by the
// application object for the life of the process.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class LANTERIX_EXPORT TimeTick
{
public:
    // Called with the name of each slot that changed; may be empty.
    using SlotChanged = std::function<void(const QString &slot)>;

    void setSlotChanged(SlotChanged changed) { m_changed = std::move(changed); }

    // One tick at local time `now`.
    void tick(const QDateTime &now);

    // Null before the first tick.
    [[nodiscard]] const QDateTime &lastTick() const { return m_lastTick; }

private:
    SlotChanged m_changed;
    QDateTime m_lastTick;
};
