#pragma once

// The project's KiNET power supplies (array 21) mapped onto the power-supply catalogue.
//
// Stand-in: it lacks the source model of the project's supplies, the mapping and the address
// command; it never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class KinetPowerSupplyLibrary;

class LANTERIX_EXPORT TanselKinetPowerSupplyModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TanselKinetPowerSupplyModel(KinetPowerSupplyLibrary *library, QObject *parent = nullptr);
    ~TanselKinetPowerSupplyModel() override;

    // Resets its source model and refills it from the project's KiNET power supplies
    // (project activation).
    void reload();

    // Forgets every row (project deactivation).
    void clear();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    KinetPowerSupplyLibrary *m_library = nullptr;
};
