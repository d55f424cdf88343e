#include "components/lx_engine/output/DeviceTypeCatalogue.h"

#include <QtCore/QLatin1StringView>
#include <QtCore/QRegularExpression>

#include <array>

using namespace DeviceTypeCatalogue;

namespace {

struct NameRecord
{
    QString shortName;
    QString longName;
};

using BrandNames = std::array<NameRecord, kBrandCount>;

constexpr int kControllerRows = kLastControllerType + 1;                  // codes 0 to 10
constexpr int kDeviceRows = kLastRemoteDeviceType - kLocalDeviceType + 1; // codes 100 to 119

// One brand's name pair; an absent long name is an empty text.
NameRecord names(const char *shortName, const char *longName = "")
{
    return {QString::fromUtf8(shortName), QString::fromUtf8(longName)};
}

// The usual row: the maker's name and the first partner brand's name, the
// other brands without a model of this type.
BrandNames ownAndFirstPartner(const char *own, const char *partner)
{
    return {names(own), names(partner), {}, {}, {}, {}};
}

const std::array<BrandNames, kControllerRows> &controllerNames()
{
    static const std::array<BrandNames, kControllerRows> table{
        BrandNames{},                          // 0: no type
        ownAndFirstPartner("KOV", "VOQ"),      // 1
        ownAndFirstPartner("KOV X", "VOQ X"),  // 2
        ownAndFirstPartner("ZEK", "VZEK"),     // 3
        ownAndFirstPartner("XEV", "Orlak"),    // 4
        ownAndFirstPartner("XEV+", "Orlak Pro"), // 5
        ownAndFirstPartner("QIV", "V-KW"),     // 6
        BrandNames{names("ZUV", "Morvak Control"), names("ZUV"), names("JDMX"), names("DIN-XOVK"), {}, {}}, // 7
        ownAndFirstPartner("QIV 5", "V-KW5"),  // 8
        ownAndFirstPartner("QIV 8", "V-KW8"),  // 9
        BrandNames{names("YDMX-3"), {}, {}, {}, names("Kelvane", "Tirvale Kelvane Controller"),
                   names("Dorvane", "rKavel Dorvane Controller")}, // 10
    };
    return table;
}

// The touch screens of brands 4 and 5 carry an inch sign in their long name.
BrandNames touchNames(const char *ownShort, const char *ownLong, const char *partnerShort, const char *partnerLong)
{
    return {names(ownShort, ownLong), {}, {}, {}, names(partnerShort, partnerLong), names(partnerShort, partnerLong)};
}

const std::array<BrandNames, kDeviceRows> &deviceNames()
{
    static const std::array<BrandNames, kDeviceRows> table{
        ownAndFirstPartner("Local", "Local"),     // 100
        ownAndFirstPartner("WUK 80", "WUK 80"),   // 101
        ownAndFirstPartner("WUK 44", "WUK 44"),   // 102
        ownAndFirstPartner("WUK 08", "WUK 08"),   // 103
        ownAndFirstPartner("KIV", "KIV"),         // 104
        ownAndFirstPartner("WUK A", "WUK A"),     // 105
        ownAndFirstPartner("WUK D", "WUK D"),     // 106
        ownAndFirstPartner("KIZ", "KIZ"),         // 107
        ownAndFirstPartner("VUZ", "ZEK-WUK"),     // 108
        ownAndFirstPartner("YOX 20", "YOX 20"),   // 109
        ownAndFirstPartner("YOX 10", "YOX 10"),   // 110
        touchNames("ZUW5", "Morvak Touch 5", "TVQS 5IN", "Kelvane 5\" Touchscreen"), // 111
        touchNames("ZUW8", "Morvak Touch 8", "TVQS 8IN", "Kelvane 8\" Touchscreen"), // 112
        BrandNames{names("ZUWA", "Morvak Touch App"), {}, {}, {}, names("Kelvane Remote"),
                   names("Kelvane Remote")}, // 113
        ownAndFirstPartner("WUK G4", "WUK G4"),   // 114
        ownAndFirstPartner("WUK D4", "WUK D4"),   // 115
        ownAndFirstPartner("QIV", "V-KW"),        // 116
        ownAndFirstPartner("QIV 5", "V-KW5"),     // 117
        ownAndFirstPartner("QIV 8", "V-KW8"),     // 118
        ownAndFirstPartner("WUK 84", "WUK 84"),   // 119
    };
    return table;
}

// The record of `type` under `brand` (already mapped into 0 to 5); the
// all-empty record of code 0 for an unknown code.
const NameRecord &nameRecord(int type, int brand)
{
    if (type >= 0 && type <= kLastControllerType)
        return controllerNames()[std::size_t(type)][std::size_t(brand)];
    if (type >= kLocalDeviceType && type <= kLastRemoteDeviceType)
        return deviceNames()[std::size_t(type - kLocalDeviceType)][std::size_t(brand)];
    return controllerNames()[0][std::size_t(brand)];
}

struct BrandRow
{
    const char *brandName;
    const char *fullManufacturer;
    const char *shortManufacturer;
    const char *parsedManufacturer; // null: not recognised by brandFromManufacturerName
};

constexpr std::array<BrandRow, kBrandCount> kBrands{{
    {"Quelby", "Quelby Duzirire", "Quelby", "Quelby Duzirire"},
    {"Velisk", "YVK", "YVK", "YVK"},
    {"Pelvar", "", "", nullptr},
    {"Belmoric", "", "", nullptr},
    {"Tirvale", "", "", "Tirvale Connectivity"},
    {"rKavel", "", "", "rKavel"},
}};

struct ParseForm
{
    const char *text;
    int type;
};

// Compared in this order against the upper-cased, whitespace-free text.
constexpr std::array<ParseForm, 36> kParseForms{{
    {"KOV", 1},     {"VOQ", 1},      {"KOVX", 2},   {"VOQX", 2},   {"ZEK", 3},    {"VZEK", 3},
    {"XEV", 4},     {"ORLAK", 4},    {"XEV+", 5},   {"ORLAKPRO", 5}, {"QIV", 116}, {"V-KW", 116},
    {"QIV5", 117},  {"V-KW5", 117},  {"QIV8", 118}, {"V-KW8", 118}, {"ZUV", 7},    {"YDMX-3", 10},
    {"WUK84", 119}, {"WUK80", 101},  {"WUK44", 102}, {"WUK08", 103}, {"KIV", 104},  {"WUKA", 105},
    {"WUKD", 106},  {"WYK", 107},    {"KIZ", 107},  {"ZOY", 107},  {"VUZ", 108},  {"YOX20", 109},
    {"YOX10", 110}, {"WUKG4", 114},  {"ZUW5", 111}, {"ZUW8", 112}, {"ZUWA", 113}, {"WUKD4", 115},
}};

constexpr QSize kSmallScreen(480, 272);
constexpr QSize kMediumScreen(800, 480);
constexpr QSize kLargeScreen(1024, 768);

} // namespace

QString deviceTypeName(int type, int brand, bool shortForm)
{
    if (brand == kNeutralBrand) {
        if (type >= 0 && type <= kLastControllerType)
            return QStringLiteral("Controller");
        if (type >= kLocalDeviceType && type <= kLastRemoteDeviceType)
            return QStringLiteral("Device");
        return QString();
    }
    if (brand < 0 || brand >= kBrandCount)
        brand = 0;
    const NameRecord &record = nameRecord(type, brand);
    if (shortForm || record.longName.isEmpty())
        return record.shortName;
    return record.longName;
}

QString deviceTypeShortName(int type, int brand)
{
    return deviceTypeName(type, brand, true);
}

QString deviceTypeNameWithText(int type, int brand, const QString &text)
{
    return deviceTypeName(type, brand, false) + QStringLiteral(" (") + text + QLatin1Char(')');
}

QString touchPanelNameForScreenSize(QSize size, int brand)
{
    const int type = touchDeviceTypeForScreenSize(size);
    if (type == 116)
        return deviceTypeName(3, brand, false) + QLatin1Char('/') + deviceTypeName(116, brand, false);
    if (type == 117 || type == 118)
        return deviceTypeName(type, brand, false);
    return QString();
}

QString manufacturerName(int brand, int form)
{
    if (brand < 0 || brand >= kBrandCount)
        return QStringLiteral("Unknown Manufacturer");
    const BrandRow &row = kBrands[std::size_t(brand)];
    return QString::fromUtf8(form == kManufacturerFullName ? row.fullManufacturer : row.shortManufacturer);
}

int brandFromName(QStringView text)
{
    for (int brand = 0; brand < kBrandCount; ++brand) {
        if (text == QLatin1StringView(kBrands[std::size_t(brand)].brandName))
            return brand;
    }
    return 0;
}

int brandFromManufacturerName(QStringView text)
{
    for (int brand = 0; brand < kBrandCount; ++brand) {
        const char *name = kBrands[std::size_t(brand)].parsedManufacturer;
        if (name && text == QLatin1StringView(name))
            return brand;
    }
    return 0;
}

int deviceTypeFromName(const QString &text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    QString folded = text.toUpper();
    folded.remove(whitespace);
    for (const ParseForm &form : kParseForms) {
        if (folded == QLatin1StringView(form.text))
            return form.type;
    }
    return 0;
}

QSize touchScreenSize(int type)
{
    switch (type) {
    case 3:
    case 116:
        return kSmallScreen;
    case 117:
        return kMediumScreen;
    case 118:
        return kLargeScreen;
    default:
        return QSize();
    }
}

int touchDeviceTypeForScreenSize(QSize size)
{
    const QSize landscape(qMax(size.width(), size.height()), qMin(size.width(), size.height()));
    if (landscape == kSmallScreen)
        return 116;
    if (landscape == kMediumScreen)
        return 117;
    if (landscape == kLargeScreen)
        return 118;
    return 0;
}

QString firmwareImageName(int type, int revision)
{
    const char *image = nullptr;
    switch (type) {
    case 1:
        image = revision == 1 ? "kov.app" : nullptr;
        break;
    case 2:
        image = revision >= 0 && revision <= 4 ? "kovx.app" : nullptr;
        break;
    case 3:
        image = revision == 1 ? "zek.app" : nullptr;
        break;
    case 4:
        image = revision >= 0 && revision <= 3 ? "xev.app" : nullptr;
        break;
    case 5:
        image = revision >= 0 && revision <= 4 ? "xev.app" : nullptr;
        break;
    case 101:
    case 102:
    case 103:
        image = revision == 1 ? "wuk.app" : revision == 2 ? "wuk2.app" : nullptr;
        break;
    case 104:
    case 107:
        image = revision == 1 ? "kiv.app" : nullptr;
        break;
    case 105:
        image = revision == 1 ? "wuka.app" : nullptr;
        break;
    case 106:
        image = revision >= 0 && revision <= 2 ? "wukd.app" : nullptr;
        break;
    case 108:
        image = revision == 1 ? "vuz.app" : nullptr;
        break;
    case 109:
    case 110:
        image = revision == 1 ? "yox.app" : nullptr;
        break;
    case 111:
    case 112:
        image = revision == 1 ? "zuw.app" : nullptr;
        break;
    case 114:
        image = revision == 1 ? "wukg4.app" : nullptr;
        break;
    case 115:
        image = revision == 1 ? "wukd4.app" : nullptr;
        break;
    case 116:
        image = revision == 1 ? "qiv-legacy.app" : nullptr;
        break;
    case 117:
    case 118:
        image = revision == 1 ? "qiv.app" : nullptr;
        break;
    case 119:
        image = "wuk84.app";
        break;
    default:
        break;
    }
    return image ? QString::fromLatin1(image) : QString();
}
