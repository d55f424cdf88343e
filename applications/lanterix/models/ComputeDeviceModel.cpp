#include "applications/lanterix/models/ComputeDeviceModel.h"

namespace {
const int s_versionTypeId = qRegisterMetaType<ComputeDeviceVersion>("ComputeDeviceVersion");
}

ComputeDeviceModel *ComputeDeviceModel::instance()
{
    // Never deleted: the preferences and the start-up code use it until the
    // process ends.
    static ComputeDeviceModel *const s_instance = new ComputeDeviceModel;
    return s_instance;
}

ComputeDeviceModel::ComputeDeviceModel(QObject *parent)
    : QAbstractListModel(parent)
{
    Q_UNUSED(s_versionTypeId);
}

ComputeDeviceModel::~ComputeDeviceModel() = default;

void ComputeDeviceModel::setDevices(std::vector<std::unique_ptr<ComputeDevice>> devices)
{
    beginResetModel();
    m_rows.clear();
    Record autoDetect;
    autoDetect.about.score = 1;
    autoDetect.about.description = tr("Auto-detect");
    m_rows.push_back(std::move(autoDetect));
    for (std::unique_ptr<ComputeDevice> &device : devices) {
        if (!device || rowOf(device->platformIndex(), device->deviceIndex()) >= 0)
            continue;
        Record record;
        record.about = device->details();
        record.device = std::move(device);
        m_rows.push_back(std::move(record));
    }
    endResetModel();
}

int ComputeDeviceModel::rowCount(const QModelIndex &) const
{
    return int(m_rows.size());
}

int ComputeDeviceModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ComputeDeviceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Record &record = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(record.about.description) : QVariant();
    case kVersionRole:
        return QVariant::fromValue(record.device ? record.device->version() : ComputeDeviceVersion{1, 2});
    case kInfoRole:
        return QVariant::fromValue(infoOf(record));
    case kScoreRole:
        return QVariant(quint32(record.about.score));
    default:
        return {};
    }
}

QVariant ComputeDeviceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Description");
    return {};
}

ComputeDeviceInfo ComputeDeviceModel::bestDeviceInfo() const
{
    const Record *best = nullptr;
    for (const Record &record : m_rows) {
        if (!best || record.about.score >= best->about.score)
            best = &record;
    }
    if (!best || best->about.score == 0 || !best->device)
        return {};
    return infoOf(*best);
}

QModelIndex ComputeDeviceModel::indexOfDevice(const ComputeDeviceInfo &info) const
{
    const int row = rowOf(info.platformIndex, info.deviceIndex);
    if (row >= 0) {
        const Record &record = m_rows[size_t(row)];
        if (!record.device
            || (record.about.platformName == info.platformName && record.about.deviceName == info.deviceName))
            return index(row);
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].about.platformName == info.platformName && m_rows[i].about.deviceName == info.deviceName)
            return index(int(i));
    }
    return {};
}

QModelIndex ComputeDeviceModel::autoDetectIndex() const
{
    const int row = rowOf(-1, -1);
    return row >= 0 ? index(row) : QModelIndex();
}

ComputeDeviceInfo ComputeDeviceModel::infoOf(const Record &record) const
{
    if (!record.device)
        return {};
    return {record.about.platformName, record.about.platformIndex, record.about.deviceName, record.about.deviceIndex};
}

int ComputeDeviceModel::rowOf(qint32 platformIndex, qint32 deviceIndex) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].about.platformIndex == platformIndex && m_rows[i].about.deviceIndex == deviceIndex)
            return int(i);
    }
    return -1;
}
