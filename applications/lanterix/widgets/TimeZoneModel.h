#pragma once

// The list of time zones offered for a project's location, read from a resource folder.
//
// Stand-in: it lacks the time-zone table; it never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class LANTERIX_EXPORT TimeZoneModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TimeZoneModel(const QString &folder, QObject *parent = nullptr);
    ~TimeZoneModel() override;

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
