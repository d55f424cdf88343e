#pragma once

// The list model of the project's universes (array 30).
//
// Stand-in: it lacks the rows, their roles (257 object number to 265 sort key) and the change
// operations; it never has rows.
//
// Thread: GUI. Owned by the application engine; borrows the process-wide patch cache.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class PatchCache;

class LANTERIX_EXPORT UniverseModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit UniverseModel(PatchCache *patchCache, QObject *parent = nullptr);
    ~UniverseModel() override;

    // Resets the model and fills it from the project's universes (project activation).
    void reload();

    // Forgets every row (project deactivation).
    void clear();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    PatchCache *m_patchCache = nullptr;
};
