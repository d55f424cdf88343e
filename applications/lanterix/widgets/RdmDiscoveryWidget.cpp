#include "applications/lanterix/widgets/RdmDiscoveryWidget.h"

#include "zephon_core/archive/ArrayChangeSignal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

RdmDiscoveryWidget::RdmDiscoveryWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_engine(engine)
{
    setWindowTitle(tr("RDM Discovery"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("RDM Discovery"), this));
}

QAction *RdmDiscoveryWidget::rdmDiscoveryAction()
{
    static QPointer<QAction> action;
    if (!action && QCoreApplication::instance())
        action = new QAction(tr("RDM Discovery..."), QCoreApplication::instance());
    return action.data();
}

void RdmDiscoveryWidget::selectUniverse(Archive::ObjectId universe)
{
    if (universe == m_universe)
        return;
    m_universe = universe;
    m_started = false;
}

void RdmDiscoveryWidget::start()
{
    // The discovery itself is not built; the window only records the request.
    m_started = m_universe != Archive::kNoObject;
}

void RdmDiscoveryWidget::refresh()
{
    // No device list yet: there is nothing to read.
}

void RdmDiscoveryWidget::clear()
{
    m_universe = Archive::kNoObject;
    m_started = false;
}

void RdmDiscoveryWidget::fixturesChanged(const Archive::ArrayChangeSignal &)
{
    refresh();
}

void RdmDiscoveryWidget::universesChanged(const Archive::ArrayChangeSignal &)
{
    refresh();
}
