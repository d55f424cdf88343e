#include "applications/lanterix/widgets/SaveNotificationAction.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

SaveNotificationAction::SaveNotificationAction(QObject *parent)
    : QWidgetAction(parent)
    , m_timer(new QTimer(this))
{
    setVisible(false);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kShowMs);
    connect(m_timer, &QTimer::timeout, this, [this] { setVisible(false); });
}

void SaveNotificationAction::notifySaved()
{
    m_timer->start();
    setVisible(true);
}

QWidget *SaveNotificationAction::createWidget(QWidget *parent)
{
    return new QLabel(QStringLiteral("Saved"), parent);
}
