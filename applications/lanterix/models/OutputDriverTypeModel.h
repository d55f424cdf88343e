#pragma once

// The list model of the output-driver kinds the project's universes use.
//
// Stand-in: it lacks the kinds and their counting; it never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class LANTERIX_EXPORT OutputDriverTypeModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit OutputDriverTypeModel(QObject *parent = nullptr);
    ~OutputDriverTypeModel() override;

    // Resets the model and fills it from the open project (project activation).
    void reload();

    // Forgets every row (project deactivation).
    void clear();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
