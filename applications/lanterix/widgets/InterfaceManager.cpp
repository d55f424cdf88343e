#include "applications/lanterix/widgets/InterfaceManager.h"
#include "zephon_core/util/ArchiveObjectEvent.h"

InterfaceManager::InterfaceManager(Clipboard *clipboard, WorkingFolderFunction workingFolder, QObject *parent)
    : QObject(parent)
    , m_clipboard(clipboard)
    , m_workingFolder(std::move(workingFolder))
{
}

InterfaceManager::~InterfaceManager() = default;

void InterfaceManager::selectInterface(qint32 configuration)
{
    if (configuration < 0)
        configuration = -1;
    if (configuration == m_currentInterface)
        return;
    m_currentInterface = configuration;
    Q_EMIT currentInterfaceChanged(configuration);
}

void InterfaceManager::activateProject()
{
    m_pageActionsEnabled = true;
}

void InterfaceManager::deactivateProject()
{
    selectInterface(-1);
    m_pageActionsEnabled = false;
}

void InterfaceManager::selectionChanged(const IdChangeSet &, const IdChangeSet &)
{
    ++m_selectionChangesHeard;
}

void InterfaceManager::objectEditRequested(const ArchiveObjectEvent &event)
{
    m_lastEditRequestArray = event.arrayId();
}
