#pragma once

// The tree model of the project's universes by protocol and controller.
//
// Stand-in: it lacks the tree of 12-byte row records and the change operations; it never has
// rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class LANTERIX_EXPORT UniverseProtocolControllerModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit UniverseProtocolControllerModel(QObject *parent = nullptr);
    ~UniverseProtocolControllerModel() override;

    // Resets the model and fills it from the open project (project activation).
    void reload();

    // Forgets every row (project deactivation).
    void clear();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
