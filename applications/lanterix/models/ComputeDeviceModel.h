#pragma once

// The compute devices the GPU renderer can run on, with an "Auto-detect"
// choice first: the device selector of the preferences and the start-up
// choice of a device read it. It does not follow the database: its rows are
// replaced as a whole when the kernel manager's device list is handed over.
//
// Rows keep their insertion order; no two rows share a (platform index,
// device index) pair, the "Auto-detect" row holding (-1, -1).
//
// Roles: DisplayRole (column 0) the description, "Auto-detect" for the first
// row; kVersionRole the ComputeDeviceVersion ((1, 2) for "Auto-detect");
// kInfoRole the ComputeDeviceInfo (the empty identity for "Auto-detect");
// kScoreRole the score as unsigned (1 for "Auto-detect"; 0 means unusable).
//
// Thread: GUI. One process-wide instance, made on first use; it owns the
// devices of its rows.

#include "applications/lanterix/ComputeDeviceInfo.h"
#include "applications/lanterix/LanterixGlobal.h"
#include "components/lx_engine/playback/ComputeDevice.h"

#include <QtCore/QAbstractListModel>

#include <memory>
#include <vector>

class LANTERIX_EXPORT ComputeDeviceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int kVersionRole = 257;
    static constexpr int kInfoRole = 258;
    static constexpr int kScoreRole = 259;

    static ComputeDeviceModel *instance();

    explicit ComputeDeviceModel(QObject *parent = nullptr);
    ~ComputeDeviceModel() override;

    // In one model reset: drops every row, adds "Auto-detect", then one row
    // per device in list order, taking the devices. A device whose (platform
    // index, device index) pair is already listed is dropped.
    void setDevices(std::vector<std::unique_ptr<ComputeDevice>> devices);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The usable device with the highest score (the last listed among equal
    // scores); the empty identity when that is "Auto-detect", when every
    // device is unusable, or when there are no rows.
    ComputeDeviceInfo bestDeviceInfo() const;
    // The row of the identity's (platform index, device index) when its
    // device has the identity's names (or it has no device); otherwise the
    // first row with the identity's names, so a device keeps its place when
    // the numbering changed between runs; otherwise an invalid index.
    QModelIndex indexOfDevice(const ComputeDeviceInfo &info) const;
    // The row of (-1, -1); invalid before the first setDevices.
    QModelIndex autoDetectIndex() const;

private:
    struct Record
    {
        // The device's own, or (-1, -1), score 1 and "Auto-detect".
        ComputeDevice::Description about;
        std::unique_ptr<ComputeDevice> device; // none for "Auto-detect"
    };

    ComputeDeviceInfo infoOf(const Record &record) const;
    int rowOf(qint32 platformIndex, qint32 deviceIndex) const;

    std::vector<Record> m_rows;
};
