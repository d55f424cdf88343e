#include "zephon_core/util/GatedEditor.h"

#include "os/DebugOutput.h"

namespace Zephon::Deprecated {

GatedEditor::GatedEditor(QObject *parent, const SingleShotTimer::Factory &timerFactory)
    : QObject(parent),
      m_gateTimer(timerFactory ? timerFactory() : SingleShotTimer::create()),
      m_mergeTimer(timerFactory ? timerFactory() : SingleShotTimer::create())
{
    m_gateTimer->setTimeoutHandler([this] { commitAndOpenMergeWindow(); });
    m_mergeTimer->setTimeoutHandler([this] { ++m_generation; });
}

GatedEditor::~GatedEditor()
{
    // The subclass should have committed in its own destructor (see header).
    const bool pendingEditDropped = m_gateTimer->isActive();
    QB_SOFT_TRAP(pendingEditDropped);
    m_gateTimer->stop();
    m_mergeTimer->stop();
}

bool GatedEditor::isCommitPending() const
{
    return m_gateTimer->isActive();
}

bool GatedEditor::commitAndOpenMergeWindow()
{
    const bool committed = commit(m_property, m_generation);
    m_mergeTimer->start(kMergeWindowMs);
    return committed;
}

void GatedEditor::requestCommit(int delayMs)
{
    if (!m_gateTimer->isActive())
        m_gateTimer->start(delayMs);
}

bool GatedEditor::commitNow()
{
    m_gateTimer->stop();
    return commitAndOpenMergeWindow();
}

bool GatedEditor::commitPending()
{
    if (!m_gateTimer->isActive())
        return true;
    return commitNow();
}

void GatedEditor::setProperty(int property)
{
    if (property == m_property)
        return;
    commitPending();
    ++m_generation;
    m_property = property;
}

} // namespace Zephon::Deprecated
