#include "components/lx_engine/output/DeviceTypeCatalogue.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <map>
#include <set>
#include <vector>

namespace {

// Codes every table is checked over: the whole 8-bit range and values an int
// parameter may carry beyond it.
std::vector<int> allCodes()
{
    std::vector<int> codes{-1, 256, 1000, 0x10000 + 1};
    for (int code = 0; code <= 255; ++code)
        codes.push_back(code);
    return codes;
}

bool isCatalogued(int code)
{
    return (code >= 0 && code <= 10) || (code >= 100 && code <= 119);
}

struct NameRow
{
    int type;
    const char *own;      // brand 0 short
    const char *ownLong;  // brand 0 long form (short when no long name)
    const char *partner;  // brand 1
};

// Brand 0 and brand 1 names of every catalogued code.
const NameRow kNames[] = {
    {0, "", "", ""},
    {1, "KOV", "KOV", "VOQ"},
    {2, "KOV X", "KOV X", "VOQ X"},
    {3, "ZEK", "ZEK", "VZEK"},
    {4, "XEV", "XEV", "Orlak"},
    {5, "XEV+", "XEV+", "Orlak Pro"},
    {6, "QIV", "QIV", "V-KW"},
    {7, "ZUV", "Morvak Control", "ZUV"},
    {8, "QIV 5", "QIV 5", "V-KW5"},
    {9, "QIV 8", "QIV 8", "V-KW8"},
    {10, "YDMX-3", "YDMX-3", ""},
    {100, "Local", "Local", "Local"},
    {101, "WUK 80", "WUK 80", "WUK 80"},
    {102, "WUK 44", "WUK 44", "WUK 44"},
    {103, "WUK 08", "WUK 08", "WUK 08"},
    {104, "KIV", "KIV", "KIV"},
    {105, "WUK A", "WUK A", "WUK A"},
    {106, "WUK D", "WUK D", "WUK D"},
    {107, "KIZ", "KIZ", "KIZ"},
    {108, "VUZ", "VUZ", "ZEK-WUK"},
    {109, "YOX 20", "YOX 20", "YOX 20"},
    {110, "YOX 10", "YOX 10", "YOX 10"},
    {111, "ZUW5", "Morvak Touch 5", ""},
    {112, "ZUW8", "Morvak Touch 8", ""},
    {113, "ZUWA", "Morvak Touch App", ""},
    {114, "WUK G4", "WUK G4", "WUK G4"},
    {115, "WUK D4", "WUK D4", "WUK D4"},
    {116, "QIV", "QIV", "V-KW"},
    {117, "QIV 5", "QIV 5", "V-KW5"},
    {118, "QIV 8", "QIV 8", "V-KW8"},
    {119, "WUK 84", "WUK 84", "WUK 84"},
};

} // namespace

TEST(DeviceTypeCatalogue, NamesOfEveryTypeUnderTheFirstTwoBrands)
{
    for (const NameRow &row : kNames) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(deviceTypeName(row.type, 0, true), QString::fromUtf8(row.own));
        EXPECT_EQ(deviceTypeShortName(row.type, 0), QString::fromUtf8(row.own));
        EXPECT_EQ(deviceTypeName(row.type, 0, false), QString::fromUtf8(row.ownLong));
        EXPECT_EQ(deviceTypeName(row.type, 1, true), QString::fromUtf8(row.partner));
        EXPECT_EQ(deviceTypeName(row.type, 1, false), QString::fromUtf8(row.partner));
        // A brand index the program does not know is named as brand 0.
        EXPECT_EQ(deviceTypeName(row.type, 9, false), QString::fromUtf8(row.ownLong));
        EXPECT_EQ(deviceTypeName(row.type, -3, true), QString::fromUtf8(row.own));
    }
}

TEST(DeviceTypeCatalogue, PartnerBrandNames)
{
    const struct
    {
        int type;
        int brand;
        const char *shortName;
        const char *longName;
    } cases[] = {
        {7, 2, "JDMX", "JDMX"},
        {7, 3, "DIN-XOVK", "DIN-XOVK"},
        {7, 4, "", ""},
        {1, 2, "", ""},
        {5, 3, "", ""},
        {10, 4, "Kelvane", "Tirvale Kelvane Controller"},
        {10, 5, "Dorvane", "rKavel Dorvane Controller"},
        {111, 4, "TVQS 5IN", "Kelvane 5\" Touchscreen"},
        {111, 5, "TVQS 5IN", "Kelvane 5\" Touchscreen"},
        {112, 4, "TVQS 8IN", "Kelvane 8\" Touchscreen"},
        {112, 5, "TVQS 8IN", "Kelvane 8\" Touchscreen"},
        {113, 4, "Kelvane Remote", "Kelvane Remote"},
        {113, 5, "Kelvane Remote", "Kelvane Remote"},
        {113, 2, "", ""},
        {101, 4, "", ""},
        {100, 5, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " brand " << c.brand);
        EXPECT_EQ(deviceTypeName(c.type, c.brand, true), QString::fromUtf8(c.shortName));
        EXPECT_EQ(deviceTypeName(c.type, c.brand, false), QString::fromUtf8(c.longName));
    }
}

TEST(DeviceTypeCatalogue, UnknownCodesAreNamelessUnderEveryBrand)
{
    for (int type : allCodes()) {
        if (isCatalogued(type))
            continue;
        SCOPED_TRACE(type);
        for (int brand : {0, 1, 2, 3, 4, 5, 6, 254, 255}) {
            EXPECT_TRUE(deviceTypeName(type, brand, true).isEmpty()) << "brand " << brand;
            EXPECT_TRUE(deviceTypeName(type, brand, false).isEmpty()) << "brand " << brand;
        }
        EXPECT_EQ(deviceTypeNameWithText(type, 0, QStringLiteral("S1")), QStringLiteral(" (S1)"));
    }
}

TEST(DeviceTypeCatalogue, NeutralBrandUsesGenericWords)
{
    for (int type : allCodes()) {
        if (!isCatalogued(type))
            continue;
        SCOPED_TRACE(type);
        const QString word = type <= 10 ? QStringLiteral("Controller") : QStringLiteral("Device");
        EXPECT_EQ(deviceTypeName(type, 255, true), word);
        EXPECT_EQ(deviceTypeName(type, 255, false), word);
        EXPECT_EQ(deviceTypeNameWithText(type, 255, QStringLiteral("42")), word + QStringLiteral(" (42)"));
    }
    EXPECT_EQ(deviceTypeName(50, 255, false), QString());
}

TEST(DeviceTypeCatalogue, NameWithTextUsesTheLongForm)
{
    EXPECT_EQ(deviceTypeNameWithText(7, 0, QStringLiteral("0012AB")), QStringLiteral("Morvak Control (0012AB)"));
    EXPECT_EQ(deviceTypeNameWithText(101, 1, QString()), QStringLiteral("WUK 80 ()"));
    EXPECT_EQ(deviceTypeNameWithText(10, 4, QStringLiteral("x")), QStringLiteral("Tirvale Kelvane Controller (x)"));
}

TEST(DeviceTypeCatalogue, ParsesModelNames)
{
    const struct
    {
        const char *text;
        int type;
    } cases[] = {
        {"KOV", 1},
        {"voq", 1},
        {"KOV X", 2},
        {" x eV+ ", 5},
        {"Orlak Pro", 5},
        {"\tORLAK\nPRO\r", 5},
        {"QIV", 116},
        {"QIV 5", 117},
        {"QIV 8", 118},
        {"v-kw 8", 118},
        {"ZUV", 7},
        {"YDMX-3", 10},
        {"WUK 84", 119},
        {"WUK 08", 103},
        {"WYK", 107},
        {"ZOY", 107},
        {"kiz", 107},
        {"WUK D4", 115},
        {"WUK G4", 114},
        {"ZUWA", 113},
        // Hostile and unparsed texts.
        {"", 0},
        {"   ", 0},
        {"Local", 0},
        {"ZEK-WUK", 0},
        {"JDMX", 0},
        {"DIN-XOVK", 0},
        {"Morvak Control", 0},
        {"Kelvane", 0},
        {"TVQS 5IN", 0},
        {"XEV++", 0},
        {"XEV-", 0},
        {"WUK8", 0},
        {"KOV\x01", 0},
        {"K\xC3\x96V", 0},
        {"KOVKOV", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(deviceTypeFromName(QString::fromUtf8(c.text)), c.type);
    }
}

TEST(DeviceTypeCatalogue, EveryBrandZeroShortNameParsesBackToItsCode)
{
    for (const NameRow &row : kNames) {
        SCOPED_TRACE(row.type);
        int expected = row.type;
        if (row.type == 6 || row.type == 8 || row.type == 9)
            expected = row.type == 6 ? 116 : row.type == 8 ? 117 : 118; // the touch stations win
        if (row.type == 0 || row.type == 100)
            expected = 0;
        EXPECT_EQ(deviceTypeFromName(QString::fromUtf8(row.own)), expected);
    }
}

TEST(DeviceTypeCatalogue, Brands)
{
    const struct
    {
        int brand;
        const char *name;
        const char *fullManufacturer;
        const char *shortManufacturer;
    } cases[] = {
        {0, "Quelby", "Quelby Duzirire", "Quelby"},
        {1, "Velisk", "YVK", "YVK"},
        {2, "Pelvar", "", ""},
        {3, "Belmoric", "", ""},
        {4, "Tirvale", "", ""},
        {5, "rKavel", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.brand);
        EXPECT_EQ(brandFromName(QString::fromUtf8(c.name)), c.brand);
        EXPECT_EQ(manufacturerName(c.brand, 0), QString::fromUtf8(c.fullManufacturer));
        EXPECT_EQ(manufacturerName(c.brand, 1), QString::fromUtf8(c.shortManufacturer));
    }
    for (int brand : {6, 9, 255, -1}) {
        SCOPED_TRACE(brand);
        EXPECT_EQ(manufacturerName(brand, 0), QStringLiteral("Unknown Manufacturer"));
        EXPECT_EQ(manufacturerName(brand, 1), QStringLiteral("Unknown Manufacturer"));
    }
    for (const char *text : {"velisk", "VELISK", " Velisk", "", "Quelby Duzirire", "Unknown"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(brandFromName(QString::fromUtf8(text)), 0);
    }

    const struct
    {
        const char *text;
        int brand;
    } manufacturers[] = {
        {"Quelby Duzirire", 0}, {"YVK", 1}, {"Tirvale Connectivity", 4}, {"rKavel", 5},
        {"Tirvale", 0},         {"yvk", 0}, {"", 0},                     {"Pelvar", 0},
    };
    for (const auto &c : manufacturers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(brandFromManufacturerName(QString::fromUtf8(c.text)), c.brand);
    }
}

TEST(DeviceTypeCatalogue, PredicatesOverEveryCode)
{
    const std::set<int> native{1, 2, 3, 4, 5, 6, 8, 9};
    const std::set<int> touch{116, 117, 118};
    for (int type : allCodes()) {
        SCOPED_TRACE(type);
        const bool controller = type >= 1 && type <= 10;
        const bool remote = type >= 101 && type <= 119;
        const bool touchLike = (type >= 111 && type <= 113) || touch.count(type);
        EXPECT_EQ(isControllerType(type), controller);
        EXPECT_EQ(isRemoteDeviceType(type), remote);
        EXPECT_EQ(isTouchDeviceType(type), touch.count(type) == 1);
        EXPECT_EQ(isNativeControllerType(type), native.count(type) == 1);
        EXPECT_EQ(isNativeDeviceType(type), remote && !(type >= 111 && type <= 113));
        EXPECT_EQ(isIoDeviceType(type), remote && !touchLike);
        EXPECT_NE(isIoDeviceType(type), isNonIoDeviceType(type));
    }
}

TEST(DeviceTypeCatalogue, AudioInputPortDependsOnTheRevision)
{
    for (int type : allCodes()) {
        SCOPED_TRACE(type);
        for (int revision = -1; revision <= 8; ++revision) {
            bool expected = false;
            if (type == 2)
                expected = revision >= 4;
            else if (type == 4)
                expected = revision >= 2;
            else if (type == 5)
                expected = revision == 2 || revision == 4;
            EXPECT_EQ(hasAudioInputPort(type, revision), expected) << "revision " << revision;
        }
    }
}

TEST(DeviceTypeCatalogue, HardwareCountsOverEveryCode)
{
    struct Counts
    {
        int inputs = 0, outputs = 0, dmx = 0, patch = 0, dali = 0, buttons = 0, wheel = 0;
    };
    std::map<int, Counts> expected;
    expected[1] = {8, 0, 0, 2, 0, 0, 0};
    expected[7] = {2, 2, 0, 2, 0, 0, 0};
    expected[10] = {0, 0, 0, 2, 0, 0, 0};
    expected[101] = {8, 0, 1, 0, 0, 0, 15};
    expected[102] = {4, 4, 1, 0, 0, 0, 15};
    expected[103] = {0, 8, 1, 0, 0, 0, 15};
    expected[104] = {0, 0, 0, 0, 0, 8, 15};
    expected[105] = {0, 0, 0, 0, 0, 0, 15};
    expected[106] = {0, 0, 0, 0, 1, 0, 15};
    expected[107] = {0, 0, 0, 0, 0, 16, 15};
    expected[108] = {8, 0, 0, 0, 0, 0, 15};
    expected[109] = {0, 0, 20, 20, 0, 0, 15};
    expected[110] = {0, 0, 10, 10, 0, 0, 15};
    expected[114] = {0, 0, 4, 4, 0, 0, 4};
    expected[115] = {0, 0, 0, 0, 4, 0, 4};
    expected[119] = {8, 4, 1, 0, 0, 0, 15};
    for (int type : allCodes()) {
        SCOPED_TRACE(type);
        const Counts c = expected.count(type) ? expected[type] : Counts{};
        EXPECT_EQ(deviceInputCount(type), c.inputs);
        EXPECT_EQ(deviceDigitalOutputCount(type), c.outputs);
        EXPECT_EQ(deviceDmxPortCount(type), c.dmx);
        EXPECT_EQ(patchPortCount(type), c.patch);
        EXPECT_EQ(deviceDaliPortCount(type), c.dali);
        EXPECT_EQ(buttonCount(type), c.buttons);
        EXPECT_EQ(maxWheelNumber(type), c.wheel);
    }
}

TEST(DeviceTypeCatalogue, TouchScreens)
{
    for (int type : allCodes()) {
        SCOPED_TRACE(type);
        QSize expected;
        if (type == 3 || type == 116)
            expected = QSize(480, 272);
        else if (type == 117)
            expected = QSize(800, 480);
        else if (type == 118)
            expected = QSize(1024, 768);
        EXPECT_EQ(touchScreenSize(type), expected);
        // Every touch station is found again from its own screen size.
        if (isTouchDeviceType(type)) {
            EXPECT_EQ(touchDeviceTypeForScreenSize(expected), type);
            EXPECT_EQ(touchDeviceTypeForScreenSize(expected.transposed()), type);
        }
    }

    const struct
    {
        QSize size;
        int type;
        const char *name;
        const char *neutral;
    } cases[] = {
        {QSize(480, 272), 116, "ZEK/QIV", "Controller/Device"},
        {QSize(272, 480), 116, "ZEK/QIV", "Controller/Device"},
        {QSize(800, 480), 117, "QIV 5", "Device"},
        {QSize(768, 1024), 118, "QIV 8", "Device"},
        {QSize(640, 480), 0, "", ""},
        {QSize(), 0, "", ""},
        {QSize(-480, -272), 0, "", ""},
        {QSize(480, 480), 0, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        EXPECT_EQ(touchDeviceTypeForScreenSize(c.size), c.type);
        EXPECT_EQ(touchPanelNameForScreenSize(c.size, 0), QString::fromUtf8(c.name));
        EXPECT_EQ(touchPanelNameForScreenSize(c.size, 255), QString::fromUtf8(c.neutral));
    }
    EXPECT_EQ(touchPanelNameForScreenSize(QSize(480, 272), 1), QStringLiteral("VZEK/V-KW"));
    EXPECT_EQ(touchPanelNameForScreenSize(QSize(480, 272), 4), QStringLiteral("/"));
}

TEST(DeviceTypeCatalogue, FirmwareImagesOverEveryCodeAndRevision)
{
    // {type, first revision, last revision, image}; any code and revision not
    // covered has no image.
    const struct
    {
        int type;
        int first;
        int last;
        const char *image;
    } images[] = {
        {1, 1, 1, "kov.app"},         {2, 0, 4, "kovx.app"},       {3, 1, 1, "zek.app"},
        {4, 0, 3, "xev.app"},         {5, 0, 4, "xev.app"},        {101, 1, 1, "wuk.app"},
        {102, 1, 1, "wuk.app"},       {103, 1, 1, "wuk.app"},      {101, 2, 2, "wuk2.app"},
        {102, 2, 2, "wuk2.app"},      {103, 2, 2, "wuk2.app"},     {104, 1, 1, "kiv.app"},
        {107, 1, 1, "kiv.app"},       {105, 1, 1, "wuka.app"},     {106, 0, 2, "wukd.app"},
        {108, 1, 1, "vuz.app"},       {109, 1, 1, "yox.app"},      {110, 1, 1, "yox.app"},
        {111, 1, 1, "zuw.app"},       {112, 1, 1, "zuw.app"},      {114, 1, 1, "wukg4.app"},
        {115, 1, 1, "wukd4.app"},     {116, 1, 1, "qiv-legacy.app"}, {117, 1, 1, "qiv.app"},
        {118, 1, 1, "qiv.app"},       {119, -1000, 1000, "wuk84.app"},
    };
    for (int type : allCodes()) {
        for (int revision = -1; revision <= 6; ++revision) {
            SCOPED_TRACE(testing::Message() << type << " revision " << revision);
            QString expected;
            for (const auto &row : images) {
                if (row.type == type && revision >= row.first && revision <= row.last)
                    expected = QString::fromUtf8(row.image);
            }
            EXPECT_EQ(firmwareImageName(type, revision), expected);
        }
    }
}
