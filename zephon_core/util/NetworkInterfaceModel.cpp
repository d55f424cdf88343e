#include "zephon_core/util/NetworkInterfaceModel.h"

#include "os/NetworkInterfaceTable.h"

NetworkInterfaceModel::NetworkInterfaceModel(QObject *parent)
    : NetworkInterfaceModel(NetworkInterfaceTable::instance(), parent)
{
}

NetworkInterfaceModel::NetworkInterfaceModel(NetworkInterfaceTable &table, QObject *parent)
    : QAbstractListModel(parent), m_table(table)
{
}

NetworkInterfaceModel::~NetworkInterfaceModel() = default;

QModelIndex NetworkInterfaceModel::refresh(const MacAddress &selected, bool addUnknown)
{
    beginResetModel();
    m_interfaces.clear();
    int selectedRow = -1;
    for (const quint32 index : m_table.indexes()) {
        std::string description;
        if (!m_table.describe(index, description))
            continue;
        const MacAddress address = m_table.macAddress(index);
        if (address == selected)
            selectedRow = int(m_interfaces.size());
        // Interface names are 8-bit; characters beyond Latin-1 were not kept.
        m_interfaces.append(InterfaceRow{QString::fromLatin1(description.data(), qsizetype(description.size())),
                                         int(index), address});
    }
    if (addUnknown && selectedRow < 0 && !selected.isNull()) {
        selectedRow = int(m_interfaces.size());
        m_interfaces.append(InterfaceRow{tr("[%1] Unknown interface").arg(QString::fromStdString(selected.toStdString())),
                                         -1, selected});
    }
    endResetModel();
    return selectedRow < 0 ? QModelIndex() : index(selectedRow, 0);
}

int NetworkInterfaceModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return qMax(1, int(m_interfaces.size()));
}

QVariant NetworkInterfaceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    if (m_interfaces.isEmpty()) {
        switch (role) {
        case Qt::DisplayRole:
            return tr("None");
        case kMacAddressRole:
            return QVariant::fromValue(MacAddress());
        case kInterfaceIndexRole:
            return -1;
        default:
            return {};
        }
    }
    const InterfaceRow &row = m_interfaces.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case kMacAddressRole:
        return QVariant::fromValue(row.macAddress);
    case kInterfaceIndexRole:
        return row.interfaceIndex;
    default:
        return {};
    }
}
