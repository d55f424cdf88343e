#include "applications/lanterix/TanselWindow.h"

#include "applications/lanterix/TanselPreferences.h"
#include "applications/lanterix/util/DeveloperMode.h"
#include "applications/lanterix/widgets/NetworkViewWidget.h"
#include "applications/lanterix/widgets/ProgressOverlayWidget.h"
#include "zephon_core/app/ZephonApp.h"

#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QShortcut>

TanselWindow::TanselWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_progressOverlay(new ProgressOverlayWidget(this))
{
    setAcceptDrops(true);
    m_progressOverlay->hide();

    // Window-wide actions: their shortcuts work whichever window is active.
    if (const ZephonApp *app = ZephonApp::instance()) {
        for (QAction *action : {app->saveProjectAction(), app->saveProjectAsNewAction(), app->closeProjectAction()})
            addAction(action);
    }
    if (QAction *upload = NetworkViewWidget::uploadAction())
        addAction(upload);
    if (const ZephonApp *app = ZephonApp::instance())
        addAction(app->quitAction());

    if (isDeveloperMode()) {
        auto *flipTheme = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_T), this);
        connect(flipTheme, &QShortcut::activated, this, [] {
            TanselPreferences &preferences = TanselPreferences::instance();
            const bool dark = preferences.value(TanselPreferences::kTheme).toString() == QLatin1String("dark");
            preferences.setValue(TanselPreferences::kTheme,
                                 dark ? QStringLiteral("light") : QStringLiteral("dark"));
        });
    }
}

QString TanselWindow::droppedProjectPath(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}

void TanselWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->accept();
    else
        event->ignore();
}

void TanselWindow::dragMoveEvent(QDragMoveEvent *event)
{
    event->accept();
}

void TanselWindow::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    const QString path = droppedProjectPath(event->mimeData());
    event->setDropAction(event->proposedAction());
    event->accept();
    // Only the first file opens; opening may ask questions, so it runs after
    // the drop has finished.
    if (ZephonApp *app = ZephonApp::instance(); app && !path.isEmpty())
        QMetaObject::invokeMethod(app, [app, path] { app->openRecentProject(path); }, Qt::QueuedConnection);
}
