#pragma once

// The KiNET power supplies found on the network, each with a mark telling whether the open
// project uses its serial number.
//
// Stand-in: it lacks the discovery, the rows and the marks; it never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QAbstractListModel>

class KinetPowerSupplyLibrary;

class QUELBY_COMMON_EXPORT DiscoveredKinetPowerSupplies : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit DiscoveredKinetPowerSupplies(KinetPowerSupplyLibrary *library, QObject *parent = nullptr);
    ~DiscoveredKinetPowerSupplies() override;

    // Clears the in-project mark of every found supply, refreshing the rows that change
    // (project deactivation).
    void clearProjectMarks();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    KinetPowerSupplyLibrary *m_library = nullptr;
};
