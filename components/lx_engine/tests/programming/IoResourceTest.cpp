// Device values and IO resources: order, data-stream forms and their travel
// inside variants.

#include "components/lx_engine/programming/IoDeviceValue.h"
#include "components/lx_engine/programming/IoResource.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QVariant>

#include <vector>

namespace {

template <class T>
QByteArray streamed(const T &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

} // namespace

TEST(IoDeviceValue, DefaultsOrderAndStreamForm)
{
    const IoDeviceValue none;
    EXPECT_EQ(none.device(), 255);
    EXPECT_EQ(none.number(), 0);
    EXPECT_EQ(streamed(none).toHex(), QByteArray("ff00"));
    EXPECT_EQ(streamed(IoDeviceValue(100, 3)).toHex(), QByteArray("6403"));

    EXPECT_EQ(IoDeviceValue(1, 2), IoDeviceValue(1, 2));
    EXPECT_NE(IoDeviceValue(1, 2), IoDeviceValue(1, 3));
    EXPECT_LT(IoDeviceValue(1, 200), IoDeviceValue(2, 0));
    EXPECT_LT(IoDeviceValue(2, 1), IoDeviceValue(2, 200));
    EXPECT_LT(IoDeviceValue(100, 0), IoDeviceValue(255, 0)); // unsigned

    QByteArray bytes = QByteArray::fromHex("6403");
    QDataStream in(&bytes, QIODevice::ReadOnly);
    IoDeviceValue read;
    in >> read;
    EXPECT_EQ(read, IoDeviceValue(100, 3));
    IoDeviceValue untouched(7, 7);
    in >> untouched; // nothing left
    EXPECT_EQ(untouched, IoDeviceValue(7, 7));
}

TEST(IoResource, OrderAndStreamForm)
{
    const IoResource none;
    EXPECT_EQ(none.device(), IoDeviceValue());
    EXPECT_EQ(none.index(), 0);
    EXPECT_EQ(streamed(IoResource(100, 3, -1)).toHex(), QByteArray("ffffffff" "6403"));
    EXPECT_EQ(streamed(none).toHex(), QByteArray("00000000" "ff00"));

    struct Case
    {
        const char *name;
        IoResource smaller;
        IoResource larger;
    };
    const std::vector<Case> cases = {
        {"same device: index, -1 before 0", IoResource(1, 1, -1), IoResource(1, 1, 0)},
        {"device byte first", IoResource(1, 9, 100), IoResource(2, 0, -5)},
        {"then number byte", IoResource(1, 1, 100), IoResource(1, 2, -5)},
        {"bytes unsigned", IoResource(1, 1, 0), IoResource(255, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.smaller < c.larger);
        EXPECT_FALSE(c.larger < c.smaller);
    }

    QByteArray bytes = QByteArray::fromHex("00000005" "0102" "0000");
    QDataStream in(&bytes, QIODevice::ReadOnly);
    IoResource read(9, 9, 9);
    in >> read;
    EXPECT_EQ(read.device(), IoDeviceValue(1, 2));
    EXPECT_EQ(read.index(), 5);
    // A read that runs out resets the target to the default.
    in >> read;
    EXPECT_EQ(read.device(), IoDeviceValue());
    EXPECT_EQ(read.index(), 0);
}

TEST(IoResource, TravelsInsideVariants)
{
    QVariant held = QVariant::fromValue(IoResource(4, 5, 6));
    QVariant copy = held;
    held = QVariant::fromValue(IoResource(7, 8, 9));
    EXPECT_EQ(copy.value<IoResource>().index(), 6);
    EXPECT_EQ(held.value<IoResource>().index(), 9);

    // Streamed by type name; reading into a variant that held one replaces it.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QVariant::fromValue(IoResource(1, 2, -3)) << QVariant::fromValue(IoDeviceValue(10, 11));
    }
    QDataStream in(&bytes, QIODevice::ReadOnly);
    QVariant resource = QVariant::fromValue(IoResource(7, 7, 7));
    QVariant device;
    in >> resource >> device;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    ASSERT_EQ(resource.metaType(), QMetaType::fromType<IoResource>());
    EXPECT_EQ(resource.value<IoResource>().device(), IoDeviceValue(1, 2));
    EXPECT_EQ(resource.value<IoResource>().index(), -3);
    EXPECT_EQ(device.value<IoDeviceValue>(), IoDeviceValue(10, 11));
}
