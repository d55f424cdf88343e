#pragma once

// The list model of the DALI ports of the project's controllers and remote devices.
//
// Stand-in: it lacks the rows (port, host device, interface) and the change operations; it never
// has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class LANTERIX_EXPORT DaliPortModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit DaliPortModel(QObject *parent = nullptr);
    ~DaliPortModel() override;

    // Resets the model and fills it from the open project (project activation).
    void reload();

    // Forgets every row (project deactivation).
    void clear();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
