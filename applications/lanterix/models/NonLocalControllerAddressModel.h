#pragma once

// The table of the project's direct-connect controller addresses (array 0, object 13).
//
// Stand-in: it lacks the address rows and the editing; it never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class NodeController;

class LANTERIX_EXPORT NonLocalControllerAddressModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit NonLocalControllerAddressModel(NodeController *nodeController, QObject *parent = nullptr);
    ~NonLocalControllerAddressModel() override;

    // Reloads the rows from the project's direct-connect addresses (project activation).
    void reload();

    // Forgets every row (project deactivation).
    void clear();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    NodeController *m_nodeController = nullptr;
};
