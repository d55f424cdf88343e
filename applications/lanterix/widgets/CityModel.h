#pragma once

// The list of cities offered for a project's location, read from a resource folder.
//
// Stand-in: it lacks the city table and the daylight-saving rules by name; it never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class LANTERIX_EXPORT CityModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CityModel(const QString &folder, QObject *parent = nullptr);
    ~CityModel() override;

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
