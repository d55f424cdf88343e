#include "applications/lanterix/commands/SetSimulationAudioEnabledCommand.h"

#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"

#include <QtCore/QCoreApplication>

SetSimulationAudioEnabledCommand::SetSimulationAudioEnabledCommand(bool enabled)
    : ArchiveCommand(QCoreApplication::translate("SetSimulationAudioEnabledCommand", "Set Simulation Audio Enabled"))
    , m_value(enabled)
{
}

bool SetSimulationAudioEnabledCommand::prepare()
{
    const auto properties = Archive::getObject<ProjectProperties>(ProjectProperties::kObjectNumber);
    return properties && properties->isSimulationAudioOn() != m_value;
}

void SetSimulationAudioEnabledCommand::doArchiveEdit()
{
    swap();
}

void SetSimulationAudioEnabledCommand::undoArchiveEdit()
{
    swap();
}

void SetSimulationAudioEnabledCommand::swap()
{
    // Throws archive_exception when the properties object is missing.
    auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber);
    const bool previous = properties->isSimulationAudioOn();
    properties->setSimulationAudio(m_value);
    if (m_value)
        UsageTracker::addGuiFeatureReference(UsageTracker::GuiFeatureNumber::kTimelineAudio);
    else
        UsageTracker::removeGuiFeatureReference(UsageTracker::GuiFeatureNumber::kTimelineAudio);
    m_value = previous;
}
