#pragma once

// The process-wide registry of the text slots that text elements of the
// playback show: each slot is named, and a slot whose text changed is told
// to the elements that show it.
//
// Stand-in: it lacks the slots and their texts; a changed slot is only
// announced through slotChanged. The playback engine completes it.
//
// Thread: GUI. Made on first use and kept until the process ends.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class LX_ENGINE_EXPORT TextSlotRegistry : public QObject
{
    Q_OBJECT

public:
    static TextSlotRegistry &instance();

    // The text of slot `name` ("time", "date", ...) changed.
    void notifySlotChanged(const QString &name);

Q_SIGNALS:
    void slotChanged(const QString &name);

private:
    TextSlotRegistry() = default;
};
