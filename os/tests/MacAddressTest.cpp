#include "os/MacAddress.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaType>
#include <QtCore/QVariant>

TEST(MacAddress, IntegerFormPutsTheFirstByteHighest)
{
    const MacAddress address = MacAddress::fromUInt64(0x001A2B3C4D5EULL);
    EXPECT_EQ(address.bytes(), (MacAddress::Bytes{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}));
    EXPECT_EQ(address.toUInt64(), 0x001A2B3C4D5EULL);
    EXPECT_EQ(address.toStdString(), "00:1a:2b:3c:4d:5e");
    // Bits above 48 are not part of the address.
    EXPECT_EQ(MacAddress::fromUInt64(0xFFFF001A2B3C4D5EULL), address);
    EXPECT_TRUE(MacAddress().isNull());
    EXPECT_FALSE(address.isNull());
    // Byte-by-byte order from the first byte.
    EXPECT_LT(MacAddress(MacAddress::Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
              MacAddress(MacAddress::Bytes{1, 0, 0, 0, 0, 0}));
}

TEST(MacAddress, TravelsInAVariantUnderItsName)
{
    EXPECT_TRUE(QMetaType::fromName("MacAddress").isValid());
    EXPECT_EQ(QMetaType::fromName("MacAddress"), QMetaType::fromType<MacAddress>());
    const MacAddress address = MacAddress::fromUInt64(0x0200DEADBEEFULL);
    const QVariant variant = QVariant::fromValue(address);
    EXPECT_EQ(variant.value<MacAddress>(), address);
    EXPECT_EQ(variant, QVariant::fromValue(MacAddress::fromUInt64(0x0200DEADBEEFULL)));
    EXPECT_NE(variant, QVariant::fromValue(MacAddress()));
}
