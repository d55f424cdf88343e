// The application's own actions.

#include "applications/lanterix/TanselApp.h"

#include "applications/lanterix/TanselAppEngine.h"

#include <QtGui/QAction>

void TanselApp::createApplicationActions()
{
    if (QAction *help = helpAction()) {
        help->setShortcut(QKeySequence());
        help->setToolTip(tr("Help"));
    }
    m_reportsAction = new QAction(tr("Reports"), this);
    m_reportsAction->setEnabled(false);
    connect(m_reportsAction, &QAction::triggered, this, [this] {
        if (m_engine && m_engine->initialised)
            m_engine->showReportsWindow();
    });
}
