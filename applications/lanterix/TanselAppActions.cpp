// The application's own actions.

#include "applications/lanterix/TanselApp.h"

#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/widgets/FeedbackWidget.h"
#include "applications/lanterix/widgets/RebuildProgressAction.h"
#include "applications/lanterix/widgets/SaveNotificationAction.h"

#include <QtCore/QSettings>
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

    m_sendFeedbackAction = new QAction(tr("Send Feedback"), this);
    connect(m_sendFeedbackAction, &QAction::triggered, this, [] {
        const QString recipient = QSettings().value(QLatin1String(kFeedbackRecipientSettingKey)).toString();
        FeedbackWidget dialog(QLatin1String(kProductName), recipient, tr("Feedback on Lanterix 2"), QString(),
                              activeWindow());
        dialog.exec();
    });

    m_saveNotificationAction = new SaveNotificationAction(this);
    connect(this, &ZephonApp::saveOperationCompleted, m_saveNotificationAction, &SaveNotificationAction::notifySaved);

    m_rebuildProgressAction = new RebuildProgressAction(this);
}
