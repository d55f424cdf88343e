#include "applications/lanterix/widgets/MainToolbar.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLayout>

MainToolbar::MainToolbar(QWidget *parent)
    : QToolBar(parent)
{
}

void MainToolbar::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    if (QLayout *toolbarLayout = layout())
        QCoreApplication::sendPostedEvents(toolbarLayout);
    QCoreApplication::sendPostedEvents(this);
}
