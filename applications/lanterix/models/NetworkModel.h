#pragma once

// The model of the controllers found on the network, for the Network view.
//
// Stand-in: it lacks the node table rows, their states and the change operations; it never has
// rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class NodeController;

class LANTERIX_EXPORT NetworkModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit NetworkModel(NodeController *nodeController, QObject *parent = nullptr);
    ~NetworkModel() override;

    // Resets the model and fills it from the open project (project activation).
    void reload();

    // Forgets every row (project deactivation).
    void clear();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    NodeController *m_nodeController = nullptr;
};
