#include "applications/lanterix/widgets/ReportsWidget.h"

ReportsWidget::ReportsWidget(FixtureLibrary *fixtureLibrary, GuiFeaturesManager *guiFeaturesManager, NodeController *nodeController, QWidget *parent)
    : QWidget(parent)
    , m_fixtureLibrary(fixtureLibrary)
    , m_guiFeaturesManager(guiFeaturesManager)
    , m_nodeController(nodeController)
{
}

ReportsWidget::~ReportsWidget() = default;

// The report tables re-read the changed objects here once they exist.
void ReportsWidget::arrayChanged(const Archive::ArrayChangeSignal &)
{
}

void ReportsWidget::objectChanged(const Archive::ObjectChangeSignal &)
{
}
