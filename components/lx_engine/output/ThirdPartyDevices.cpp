#include "components/lx_engine/output/ThirdPartyDevices.h"

#include <array>

namespace ThirdPartyDevices {

namespace {

struct Product
{
    QString shortName;
    QString fullName;
    int ports = 0;
};

constexpr int kFirstProduct = int(HardwareType::ADVATEK_A4S_MK3);
constexpr int kLastProduct = int(HardwareType::ADVATEK_T16XS_MK3);

QString unknownName()
{
    return QStringLiteral("???");
}

// Indexed by hardware type - 1.
const std::array<Product, kLastProduct - kFirstProduct + 1> &products()
{
    static const std::array<Product, kLastProduct - kFirstProduct + 1> table{{
        {QStringLiteral("A4-S Mk3"), QStringLiteral("PixLite A4-S Mk3"), 8},
        {QStringLiteral("E4-S Mk3"), QStringLiteral("PixLite E4-S Mk3"), 8},
        {QStringLiteral("T8-S Mk3"), QStringLiteral("PixLite T8-S Mk3"), 32},
        {QStringLiteral("E16-S Mk3"), QStringLiteral("PixLite E16-S Mk3"), 32},
        {QStringLiteral("T16X-S Mk3"), QStringLiteral("PixLite T16X-S Mk3"), 64},
    }};
    return table;
}

const Product &product(HardwareType type)
{
    return products()[std::size_t(int(type) - kFirstProduct)];
}

} // namespace

bool isKnownHardwareType(HardwareType type)
{
    return int(type) >= kFirstProduct && int(type) <= kLastProduct;
}

QString hardwareTypeName(HardwareType type, bool shortForm)
{
    if (!isKnownHardwareType(type))
        return unknownName();
    return shortForm ? product(type).shortName : product(type).fullName;
}

int hardwarePortCount(HardwareType type)
{
    return isKnownHardwareType(type) ? product(type).ports : 0;
}

Manufacturer hardwareManufacturer(HardwareType type)
{
    return isKnownHardwareType(type) ? Manufacturer::Advatek : Manufacturer::INVALID;
}

QString thirdPartyManufacturerName(Manufacturer manufacturer, bool shortForm)
{
    static const QString shortNames[] = {QStringLiteral("Advatek")};
    static const QString fullNames[] = {QStringLiteral("Advatek Lighting")};
    if (manufacturer != Manufacturer::Advatek)
        return unknownName();
    const std::size_t row = std::size_t(manufacturer);
    return shortForm ? shortNames[row] : fullNames[row];
}

} // namespace ThirdPartyDevices
