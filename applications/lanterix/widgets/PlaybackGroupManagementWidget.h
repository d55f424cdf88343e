#pragma once

// The list of the project's playback groups, with Delete and Open.
//
// Stand-in: it lacks the list, its buttons and reading the groups; it keeps
// the selected playback groups only (a created group becomes the selection).
//
// Thread: GUI.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class ArchiveObjectEvent;

namespace Archive {
class ArrayChangeSignal;
}

class LANTERIX_EXPORT PlaybackGroupManagementWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PlaybackGroupManagementWidget(QWidget *parent = nullptr);

    // Object numbers of the selected playback groups, ascending.
    const QList<Archive::ObjectId> &selection() const { return m_selection; }
    void clearSelection();
    // Playback groups were created: they become the selection.
    void objectCreated(const ArchiveObjectEvent &event);
    // The playback groups changed: the list is read anew.
    void playbackGroupsChanged(const Archive::ArrayChangeSignal &change);

private:
    QList<Archive::ObjectId> m_selection;
};
