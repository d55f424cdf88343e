#include "zephon_core/util/NetworkInterfaceModel.h"

#include "os/NetworkInterfaceTable.h"

#include <gtest/gtest.h>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

namespace {

NetworkAdapterRecord adapter(quint32 index, const char *name, quint32 address, quint64 mac,
                             const char *description = "")
{
    NetworkAdapterRecord record;
    record.index = index;
    record.type = NetworkAdapterListing::kTypeEthernet;
    record.info.friendlyName = name;
    record.info.adapterName = name;
    record.info.description = description;
    record.info.address = address;
    record.info.mask = 0xFFFFFF00;
    record.info.macAddress = MacAddress::fromUInt64(mac);
    record.info.up = true;
    return record;
}

class NetworkInterfaceModelTest : public testing::Test
{
protected:
    // Fills the borrowed table from `adapters` (read once, as at start-up).
    void fillTable(std::vector<NetworkAdapterRecord> list)
    {
        adapters = std::move(list);
        ASSERT_TRUE(table.refresh(false));
    }

    QString text(int row) const { return model.data(model.index(row, 0)).toString(); }
    MacAddress mac(int row) const
    {
        return model.data(model.index(row, 0), NetworkInterfaceModel::kMacAddressRole).value<MacAddress>();
    }
    int interfaceIndex(int row) const
    {
        return model.data(model.index(row, 0), NetworkInterfaceModel::kInterfaceIndexRole).toInt();
    }

    std::vector<NetworkAdapterRecord> adapters;
    NetworkInterfaceTable table{[this] { return std::optional(adapters); }};
    NetworkInterfaceModel model{table, nullptr};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(NetworkInterfaceModelTest, ListsInterfacesInIndexOrderAndFindsTheSelected)
{
    fillTable({
        adapter(7, "wlan0", 0x0A000005, 0x020000000007ULL),
        adapter(3, "eth0", 0xC0A8010A, 0x020000000003ULL, "e1000e"),
    });
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QModelIndex found = model.refresh(MacAddress::fromUInt64(0x020000000007ULL), true);
    EXPECT_EQ(reset.count(), 1);

    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(text(0), QStringLiteral("[192.168.1.10] eth0, e1000e"));
    EXPECT_EQ(interfaceIndex(0), 3);
    EXPECT_EQ(mac(0), MacAddress::fromUInt64(0x020000000003ULL));
    EXPECT_EQ(text(1), QStringLiteral("[10.0.0.5] wlan0"));
    EXPECT_EQ(interfaceIndex(1), 7);
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.row(), 1);
    EXPECT_EQ(found.column(), 0);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ToolTipRole).isValid());

    // Refresh re-reads each interface's address.
    adapters[1].info.address = 0xC0A8010B;
    model.refresh(MacAddress(), false);
    EXPECT_EQ(text(0), QStringLiteral("[192.168.1.11] eth0, e1000e"));
}

TEST_F(NetworkInterfaceModelTest, LaterRowWithTheSameAddressIsTheOneReturned)
{
    fillTable({adapter(1, "eth0", 0, 0xAB), adapter(2, "eth1", 0, 0xAB), adapter(3, "eth2", 0, 0xCD)});
    const QModelIndex found = model.refresh(MacAddress::fromUInt64(0xAB), true);
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.row(), 1);
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(NetworkInterfaceModelTest, UnknownSelectedAddressGetsItsOwnRow)
{
    fillTable({adapter(4, "eth0", 0xC0A8010A, 0x020000000004ULL)});
    const MacAddress missing = MacAddress::fromUInt64(0x001A2B3C4D5EULL);

    EXPECT_FALSE(model.refresh(missing, false).isValid());
    EXPECT_EQ(model.rowCount(), 1);

    // All zero means "nothing chosen": no unknown row.
    EXPECT_FALSE(model.refresh(MacAddress(), true).isValid());
    EXPECT_EQ(model.rowCount(), 1);

    const QModelIndex found = model.refresh(missing, true);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.row(), 1);
    EXPECT_EQ(text(1), QStringLiteral("[00:1a:2b:3c:4d:5e] Unknown interface"));
    EXPECT_EQ(interfaceIndex(1), -1);
    EXPECT_EQ(mac(1), missing);
}

TEST_F(NetworkInterfaceModelTest, NoInterfacesShowsOneNoneRow)
{
    fillTable({});
    EXPECT_FALSE(model.refresh(MacAddress::fromUInt64(0x42), false).isValid());
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(text(0), QStringLiteral("None"));
    EXPECT_TRUE(mac(0).isNull());
    EXPECT_TRUE(model.data(model.index(0, 0), NetworkInterfaceModel::kMacAddressRole).canConvert<MacAddress>());
    EXPECT_EQ(interfaceIndex(0), -1);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.index(1, 0).isValid());
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);

    // The unknown row replaces the placeholder.
    const QModelIndex found = model.refresh(MacAddress::fromUInt64(0x42), true);
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(text(0), QStringLiteral("[00:00:00:00:00:42] Unknown interface"));
}

TEST(NetworkInterfaceModel, ReadsTheProcessWideTableByDefault)
{
    ASSERT_TRUE(refreshNetworkInterfaces());
    NetworkInterfaceModel model(nullptr);
    model.refresh(MacAddress(), false);
    const std::vector<quint32> indexes = interfaceIndexes();
    if (indexes.empty()) {
        EXPECT_EQ(model.rowCount(), 1);
        EXPECT_EQ(model.data(model.index(0, 0), NetworkInterfaceModel::kInterfaceIndexRole).toInt(), -1);
        return;
    }
    ASSERT_EQ(size_t(model.rowCount()), indexes.size());
    for (size_t row = 0; row < indexes.size(); ++row) {
        const QModelIndex index = model.index(int(row), 0);
        EXPECT_EQ(model.data(index, NetworkInterfaceModel::kInterfaceIndexRole).toInt(), int(indexes[row]));
        EXPECT_EQ(model.data(index, NetworkInterfaceModel::kMacAddressRole).value<MacAddress>(),
                  interfaceMacAddress(indexes[row]));
    }
}
