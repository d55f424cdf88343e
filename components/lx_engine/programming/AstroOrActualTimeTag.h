#pragma once

// A tag scheduled at a fixed time of day or at an astronomical event of the
// day (0 Sunrise, 1 Sunset, 2 Fixed time, 3 Civil dawn, 4 Civil dusk, 5
// Nautical dawn, 6 Nautical dusk) with an offset.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). The fixed time and the offset, which the
// completed class keeps in the same two bytes, are held here side by side.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AutoScheduledObject.h"
#include "components/lx_engine/programming/Tag.h"

#include <memory>

class LX_ENGINE_EXPORT AstroOrActualTimeTag : public Tag, public AutoScheduledObject
{
public:
    static constexpr int kTypeCode = 459;

    quint8 event() const { return m_event; }
    // Hour and minute are used by event 2 (Fixed time).
    quint8 hour() const { return m_hour; }
    quint8 minute() const { return m_minute; }
    // Used by the other events.
    qint16 offsetMinutes() const { return m_offsetMinutes; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_event = 2;
    quint8 m_hour = 0;
    quint8 m_minute = 0;
    qint16 m_offsetMinutes = 0;
};
