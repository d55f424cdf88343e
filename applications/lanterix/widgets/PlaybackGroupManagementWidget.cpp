#include "applications/lanterix/widgets/PlaybackGroupManagementWidget.h"

#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/util/ArchiveObjectEvent.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

PlaybackGroupManagementWidget::PlaybackGroupManagementWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("playbackGroupManagement"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Playback Groups"), this));
}

void PlaybackGroupManagementWidget::clearSelection()
{
    m_selection.clear();
}

void PlaybackGroupManagementWidget::objectCreated(const ArchiveObjectEvent &event)
{
    m_selection.clear();
    const BitVector &objects = event.objects();
    for (BitVector::size_type bit = objects.find_first(); bit != BitVector::npos && bit < Archive::kNoObject;
         bit = objects.find_next(bit))
        m_selection.append(Archive::ObjectId(bit));
}

void PlaybackGroupManagementWidget::playbackGroupsChanged(const Archive::ArrayChangeSignal &)
{
    // The list is not built yet; there is nothing to read anew.
}
