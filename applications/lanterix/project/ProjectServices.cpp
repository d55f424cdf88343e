#include "applications/lanterix/project/ProjectServices.h"

#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/plan/PlanAdjustmentGeometryCache.h"
#include "applications/lanterix/plan/PlanContentTargetGeometryCache.h"
#include "applications/lanterix/plan/PlanFixtureGeometryCache.h"
#include "applications/lanterix/plan/PlanPixtureGeometryCache.h"
#include "applications/lanterix/widgets/PatchCache.h"
#include "components/lx_engine/editor/TanselSelectionManager.h"
#include "zephon_core/app/UndoController.h"
#include "zephon_core/util/ProgressHandler.h"

#include <QtCore/QCoreApplication>

#include <iterator>
#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TanselApp", text);
}

// One weighted range on an optional handler, closed on every way out.
class Range
{
public:
    template <std::size_t N>
    Range(ProgressHandler *progress, const quint64 (&weights)[N], qint64 delayMs = 0)
        : m_progress(progress)
    {
        if (m_progress)
            m_progress->beginWeightedRange(std::vector<quint64>(std::begin(weights), std::end(weights)), delayMs);
    }
    ~Range()
    {
        if (m_progress)
            m_progress->endRange();
    }
    Range(const Range &) = delete;
    Range &operator=(const Range &) = delete;

    void advance()
    {
        if (m_progress)
            m_progress->advance();
    }
    void setText(const QString &text, const QString &detail = QString())
    {
        if (m_progress) {
            m_progress->setText(text);
            m_progress->setDetail(detail);
        }
    }
    void setDetail(const QString &detail)
    {
        if (m_progress)
            m_progress->setDetail(detail);
    }

private:
    ProgressHandler *m_progress;
};

} // namespace

bool initialiseProjectServices(const ProjectServiceTargets &targets, Archive::DatabaseId databaseId,
                               const QString &workingFolder, ProgressHandler *progress)
{
    Range range(progress, kInitialiseProjectWeights);
    range.setText(tr("Initialising Application"));

    TanselAppEngine *engine = targets.engine;
    if (engine && engine->kinetPowerSupplyLibrary)
        engine->kinetPowerSupplyLibrary->addProjectTypes(databaseId);

    range.advance();
    if (engine && engine->initialised)
        engine->activateProject(workingFolder, progress);
    range.advance();

    if (targets.startTick)
        targets.startTick();

    range.setText(tr("Initialising Views"));
    range.advance();
    if (targets.gui)
        targets.gui->initialiseViews(progress);
    // Nothing above changes the project yet.
    return false;
}

void closeProjectServices(const ProjectServiceTargets &targets, ProgressHandler *progress)
{
    Range range(progress, kCloseProjectWeights, kCloseProjectProgressDelayMs);
    range.setText(tr("Closing Project"), tr("Cleaning views"));
    if (targets.gui)
        targets.gui->cleanViews(progress);

    range.setDetail(tr("Disconnecting node controller"));
    range.advance();
    if (targets.stopTick)
        targets.stopTick();

    range.setDetail(tr("Resetting models"));
    range.advance();

    range.setDetail(tr("Resetting application environment"));
    range.advance();
    PatchCache::instance().clear();
    TanselAppEngine *engine = targets.engine;
    if (engine && engine->initialised) {
        engine->planFixtureGeometryCache->clear();
        engine->planPixtureGeometryCache->clear();
        engine->planContentTargetGeometryCache->clear();
        engine->planAdjustmentGeometryCache->clear();
        engine->deactivateProject(progress);
    }

    range.setDetail(tr("Cleaning undo stack"));
    range.advance();
    if (UndoController *undo = UndoController::instance())
        undo->clear();

    range.setDetail(tr("Shutting down playback engine"));
    range.advance();
    if (engine && engine->kinetPowerSupplyLibrary)
        engine->kinetPowerSupplyLibrary->removeProjectTypes();
    TanselSelectionManager::instance()->clearKind(-1);
}
