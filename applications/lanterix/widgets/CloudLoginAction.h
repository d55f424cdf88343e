#pragma once

// The cloud state of the main tool bar: an icon that shows whether the program
// is connected to the cloud service, visible only while a site is chosen. The
// main-window controller creates it and handles its activation.
//
// Thread: GUI. Keeps a non-owning pointer to the cloud connection, which
// outlives the action.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtGui/QAction>

class CloudConnection;

class LANTERIX_EXPORT CloudLoginAction : public QAction
{
    Q_OBJECT

public:
    // `connection` must not be null.
    CloudLoginAction(CloudConnection *connection, QObject *parent);

private:
    void refresh();

    CloudConnection *m_connection;
};
