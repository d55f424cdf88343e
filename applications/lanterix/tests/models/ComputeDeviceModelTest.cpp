// The compute-device list (rows, roles, best device, look-up, filter) and the
// start-up choice of the device the kernel manager is told to use.

#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/models/ComputeDeviceFilterModel.h"
#include "applications/lanterix/models/ComputeDeviceModel.h"
#include "components/lx_engine/playback/KernelManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<ComputeDevice> device(qint32 platform, qint32 index, const char *platformName, const char *name,
                                      qint32 score)
{
    ComputeDevice::Description description;
    description.platformIndex = platform;
    description.deviceIndex = index;
    description.platformName = QLatin1String(platformName);
    description.deviceName = QLatin1String(name);
    description.score = score;
    description.description = QLatin1String(name) + QStringLiteral(" on ") + QLatin1String(platformName);
    description.version = {3, 0};
    return std::make_unique<ComputeDevice>(std::move(description));
}

using DeviceList = std::vector<std::unique_ptr<ComputeDevice>>;

// Lists the devices it is made with (fresh copies each time) and keeps each
// use request.
class ListingKernelManager : public KernelManager
{
public:
    explicit ListingKernelManager(std::vector<ComputeDeviceInfo> devices) : m_devices(std::move(devices)) {}
    bool isDisabled() const override { return false; }
    bool initialise(qint32 platformIndex, qint32 deviceIndex) override
    {
        used.emplace_back(platformIndex, deviceIndex);
        return true;
    }
    DeviceList devices() const override
    {
        DeviceList list;
        for (const ComputeDeviceInfo &info : m_devices)
            list.push_back(device(info.platformIndex, info.deviceIndex, qPrintable(info.platformName),
                                  qPrintable(info.deviceName), 200));
        return list;
    }
    std::vector<std::pair<qint32, qint32>> used;

private:
    std::vector<ComputeDeviceInfo> m_devices;
};

ComputeDeviceInfo info(const char *platform, qint32 platformIndex, const char *name, qint32 deviceIndex)
{
    return {QLatin1String(platform), platformIndex, QLatin1String(name), deviceIndex};
}

TEST(ComputeDeviceModelTest, RowsRolesAndTheFilter)
{
    ComputeDeviceModel model;
    model.setDevices({});
    ASSERT_EQ(model.rowCount(), 1) << "an empty list still offers Auto-detect";
    EXPECT_EQ(model.bestDeviceInfo(), ComputeDeviceInfo());
    EXPECT_EQ(model.autoDetectIndex(), model.index(0));
    EXPECT_EQ(model.index(0).data(), QVariant(QStringLiteral("Auto-detect")));
    EXPECT_EQ(model.index(0).data(ComputeDeviceModel::kVersionRole).value<ComputeDeviceVersion>(),
              (ComputeDeviceVersion{1, 2}));
    EXPECT_EQ(model.index(0).data(ComputeDeviceModel::kScoreRole), QVariant(1u));

    DeviceList devices;
    devices.push_back(device(0, 0, "Mesa", "llvmpipe", 0));
    devices.push_back(device(1, 0, "Vendor", "GPU one", 300));
    devices.push_back(device(1, 1, "Vendor", "GPU two", 300));
    devices.push_back(device(1, 1, "Vendor", "duplicate place", 900)); // same indexes: dropped
    model.setDevices(std::move(devices));
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(2).data(), QVariant(QStringLiteral("GPU one on Vendor")));
    EXPECT_EQ(model.index(2).data(ComputeDeviceModel::kInfoRole).value<ComputeDeviceInfo>(),
              info("Vendor", 1, "GPU one", 0));
    EXPECT_EQ(model.index(2).data(ComputeDeviceModel::kVersionRole).value<ComputeDeviceVersion>(),
              (ComputeDeviceVersion{3, 0}));
    EXPECT_FALSE(model.index(2).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(model.index(2).siblingAtColumn(1)).isValid());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Description")));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_EQ(model.bestDeviceInfo(), info("Vendor", 1, "GPU two", 1)) << "equal scores: the later one";

    ComputeDeviceFilterModel filter;
    filter.setSourceModel(&model);
    EXPECT_EQ(filter.rowCount(), 3) << "the unusable device is hidden, Auto-detect is not";

    DeviceList unusable;
    unusable.push_back(device(0, 0, "Mesa", "llvmpipe", 0));
    model.setDevices(std::move(unusable));
    EXPECT_EQ(model.bestDeviceInfo(), ComputeDeviceInfo()) << "Auto-detect outscores an unusable device";
}

TEST(ComputeDeviceModelTest, LookUpByPlaceThenByName)
{
    ComputeDeviceModel model;
    DeviceList devices;
    devices.push_back(device(0, 0, "Vendor", "GPU one", 300));
    devices.push_back(device(0, 1, "Vendor", "GPU two", 300));
    model.setDevices(std::move(devices));
    struct Case
    {
        const char *name;
        ComputeDeviceInfo wanted;
        int expectedRow; // -1: invalid
    };
    const std::vector<Case> cases{
        {"same place and names", info("Vendor", 0, "GPU two", 1), 2},
        {"renumbered: found by name", info("Vendor", 3, "GPU two", 0), 2},
        {"place of another device, own name listed", info("Vendor", 0, "GPU one", 1), 1},
        {"empty identity: Auto-detect", ComputeDeviceInfo(), 0},
        {"nothing matches", info("Other", 9, "Gone", 9), -1},
        {"hostile indexes", info("", -2147483647 - 1, "x", 2147483647), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex found = model.indexOfDevice(c.wanted);
        if (c.expectedRow < 0)
            EXPECT_FALSE(found.isValid());
        else
            EXPECT_EQ(found, model.index(c.expectedRow));
    }
}

TEST(ComputeDeviceModelTest, StartUpChoiceOfTheDevice)
{
    const std::vector<ComputeDeviceInfo> two{info("Vendor", 0, "GPU one", 0), info("Vendor", 0, "GPU two", 1)};
    using Use = std::optional<std::pair<qint32, qint32>>;
    struct Case
    {
        const char *name;
        std::vector<ComputeDeviceInfo> listed;
        ComputeDeviceInfo preferred;
        Use expected;
    };
    const std::vector<Case> cases{
        {"preferred device listed", two, info("Vendor", 0, "GPU two", 1), std::make_pair(0, 1)},
        {"preferred device renumbered", two, info("Vendor", 4, "GPU two", 4), std::make_pair(0, 1)},
        {"preferred device gone: the first", two, info("Vendor", 2, "Removed", 0), std::make_pair(0, 0)},
        {"no preference: the first", two, ComputeDeviceInfo(), std::make_pair(0, 0)},
        {"no device at all", {}, info("Vendor", 0, "GPU two", 1), std::nullopt},
        {"no device, no preference", {}, ComputeDeviceInfo(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListingKernelManager manager(c.listed);
        ComputeDeviceModel model;
        TanselApp::selectComputeDevice(manager, model, c.preferred);
        EXPECT_EQ(model.rowCount(), int(c.listed.size()) + 1);
        if (c.expected) {
            ASSERT_EQ(manager.used.size(), 1u);
            EXPECT_EQ(manager.used[0], *c.expected);
        } else {
            EXPECT_TRUE(manager.used.empty()) << "the kernel manager is not told anything";
        }
    }
}

} // namespace
