#pragma once

// Stand-in: the project browser's model as one browser mode sees it (mode 0
// to 7). It keeps its mode number and the layout or controller it follows;
// it has no source model and filters nothing yet.
//
// Thread: GUI. Ownership: the main-window controller owns the eight proxies.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QSortFilterProxyModel>

class GuiFeaturesManager;

class LANTERIX_EXPORT BrowserModelProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    BrowserModelProxy(int mode, GuiFeaturesManager &features, QObject *parent = nullptr);

    int mode() const { return m_mode; }
    // Modes 0 and 2 follow the current layout (-1 = none).
    void setLayout(qint32 layoutId) { m_layoutId = layoutId; }
    qint32 layoutId() const { return m_layoutId; }
    // Mode 3 follows the current controller (-1 = none).
    void setController(qint32 controllerId) { m_controllerId = controllerId; }
    qint32 controllerId() const { return m_controllerId; }

private:
    int m_mode;
    GuiFeaturesManager &m_features;
    qint32 m_layoutId = -1;
    qint32 m_controllerId = -1;
};
