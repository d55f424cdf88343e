#pragma once

// Sorts the rows of a KinetPowerSupplyLibrary for the power-supply pickers:
// by name in case-insensitive natural order ("sPDS-480ca 12V" before
// "sPDS-480ca 24V"), kept sorted as rows come and go.
//
// Thread: GUI. Owned by its QObject parent; the source model is set by the
// user of the proxy.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QSortFilterProxyModel>

class QUELBY_COMMON_EXPORT KinetPowerSupplyLibrarySortProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit KinetPowerSupplyLibrarySortProxy(QObject *parent = nullptr);

protected:
    // The display texts of the two rows in natural order, ignoring case.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
