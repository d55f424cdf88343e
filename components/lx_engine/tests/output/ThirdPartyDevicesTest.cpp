#include "components/lx_engine/output/ThirdPartyDevices.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaEnum>

using ThirdPartyDevices::HardwareType;
using ThirdPartyDevices::Manufacturer;

TEST(ThirdPartyDevices, ProductTable)
{
    const struct
    {
        quint16 code;
        const char *shortName;
        const char *fullName;
        int ports;
        Manufacturer maker;
    } cases[] = {
        {0, "???", "???", 0, Manufacturer::INVALID},
        {1, "A4-S Mk3", "PixLite A4-S Mk3", 8, Manufacturer::Advatek},
        {2, "E4-S Mk3", "PixLite E4-S Mk3", 8, Manufacturer::Advatek},
        {3, "T8-S Mk3", "PixLite T8-S Mk3", 32, Manufacturer::Advatek},
        {4, "E16-S Mk3", "PixLite E16-S Mk3", 32, Manufacturer::Advatek},
        {5, "T16X-S Mk3", "PixLite T16X-S Mk3", 64, Manufacturer::Advatek},
        {6, "???", "???", 0, Manufacturer::INVALID},
        {255, "???", "???", 0, Manufacturer::INVALID},
        {0x8001, "???", "???", 0, Manufacturer::INVALID},
        {65535, "???", "???", 0, Manufacturer::INVALID},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const auto type = HardwareType(c.code);
        EXPECT_EQ(ThirdPartyDevices::hardwareTypeName(type, true), QString::fromUtf8(c.shortName));
        EXPECT_EQ(ThirdPartyDevices::hardwareTypeName(type, false), QString::fromUtf8(c.fullName));
        EXPECT_EQ(ThirdPartyDevices::hardwarePortCount(type), c.ports);
        EXPECT_EQ(ThirdPartyDevices::hardwareManufacturer(type), c.maker);
        EXPECT_EQ(ThirdPartyDevices::isKnownHardwareType(type), c.ports != 0);
    }
}

TEST(ThirdPartyDevices, ManufacturerNames)
{
    EXPECT_EQ(ThirdPartyDevices::thirdPartyManufacturerName(Manufacturer::Advatek, true), QStringLiteral("Advatek"));
    EXPECT_EQ(ThirdPartyDevices::thirdPartyManufacturerName(Manufacturer::Advatek, false),
              QStringLiteral("Advatek Lighting"));
    for (quint8 value : {quint8(1), quint8(2), quint8(128), quint8(255)}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ThirdPartyDevices::thirdPartyManufacturerName(Manufacturer(value), true), QStringLiteral("???"));
        EXPECT_EQ(ThirdPartyDevices::thirdPartyManufacturerName(Manufacturer(value), false), QStringLiteral("???"));
    }
}

TEST(ThirdPartyDevices, EnumeratorNamesAreAvailableAsText)
{
    static_assert(sizeof(HardwareType) == 2 && sizeof(Manufacturer) == 1);
    const QMetaEnum types = QMetaEnum::fromType<HardwareType>();
    EXPECT_STREQ(types.valueToKey(0), "UNKNOWN");
    EXPECT_STREQ(types.valueToKey(5), "ADVATEK_T16XS_MK3");
    EXPECT_STREQ(types.valueToKey(65535), "INVALID");
    EXPECT_EQ(types.valueToKey(6), nullptr);
    const QMetaEnum makers = QMetaEnum::fromType<Manufacturer>();
    EXPECT_STREQ(makers.valueToKey(0), "Advatek");
    EXPECT_STREQ(makers.valueToKey(1), "COUNT");
    EXPECT_STREQ(makers.valueToKey(255), "INVALID");
}
