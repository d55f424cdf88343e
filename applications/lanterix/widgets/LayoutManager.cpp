#include "applications/lanterix/widgets/LayoutManager.h"
#include "zephon_core/util/ArchiveObjectEvent.h"

#include "components/lx_engine/programming/LayoutManagerState.h"
#include "zephon_core/archive/ObjectAccess.h"

namespace {
constexpr Archive::ObjectId kStateObject = 2;
} // namespace

LayoutManager::LayoutManager(TanselAppEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

LayoutManager::~LayoutManager() = default;

void LayoutManager::selectLayout(qint32 layout)
{
    if (layout < 0)
        layout = -1;
    if (layout == m_currentLayout)
        return;
    m_currentLayout = layout;
    Q_EMIT currentChanged(layout);
}

void LayoutManager::activateProject()
{
    const auto state = Archive::getObject<LayoutManagerState>(kStateObject);
    if (!state)
        return;
    m_tabs = state->tabs();
    const quint32 current = state->currentTab();
    selectLayout(current == AbstractTabBarState::kNoTab || current > quint32(INT32_MAX) ? -1 : qint32(current));
}

void LayoutManager::deactivateProject()
{
    m_tabs.clear();
    selectLayout(-1);
}

void LayoutManager::objectCreated(const ArchiveObjectEvent &event)
{
    m_lastCreatedArray = event.arrayId();
}
