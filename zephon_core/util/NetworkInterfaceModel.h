#pragma once

// The computer's Ethernet and wireless interfaces as a list for a picker,
// each with its hardware address and platform index. Thread: GUI. Reads a
// NetworkInterfaceTable it borrows (by default the process-wide one), which
// must outlive the model; the table itself is filled elsewhere at start-up.
//
// Roles: Qt::DisplayRole the description "[a.b.c.d] name[, description]",
// kMacAddressRole the MacAddress, kInterfaceIndexRole the index as int (-1
// for the unknown-interface row). With no rows the model shows one
// placeholder row "None" with an all-zero address and index -1.

#include "zephon_core/ZephonCoreGlobal.h"

#include "os/MacAddress.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

class NetworkInterfaceTable;

class ZEPHON_CORE_EXPORT NetworkInterfaceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int kMacAddressRole = Qt::UserRole + 1;
    static constexpr int kInterfaceIndexRole = Qt::UserRole + 2;

    struct InterfaceRow
    {
        QString name;
        int interfaceIndex = -1;
        MacAddress macAddress;
    };

    explicit NetworkInterfaceModel(QObject *parent);
    NetworkInterfaceModel(NetworkInterfaceTable &table, QObject *parent);
    ~NetworkInterfaceModel() override;

    // Rebuilds the rows from the table's interfaces in index order (a model
    // reset) and returns the index of the last row whose address equals
    // `selected`. When none has it, `addUnknown` is set and `selected` is not
    // all zero, a row "[xx:xx:xx:xx:xx:xx] Unknown interface" for `selected`
    // is appended and returned. Otherwise the invalid index.
    QModelIndex refresh(const MacAddress &selected, bool addUnknown);

    // The number of rows, but at least 1 (the placeholder) at the root.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    NetworkInterfaceTable &m_table;
    QList<InterfaceRow> m_interfaces;
};
