#include "components/lx_engine/output/UniverseAddress.h"

#include "components/lx_engine/output/DaliInterface.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{UniverseAddress::kRecordTag, "Universe"};
} // namespace

QString UniverseKind::protocolName(quint16 kind)
{
    switch (kind) {
    case Dmx:
        return QStringLiteral("DMX");
    case Vostrand:
        return QStringLiteral("Vostrand");
    case ArtNet:
        return QStringLiteral("Art-Net");
    case Kinet:
        return QStringLiteral("KiNET");
    case Sacn:
        return QStringLiteral("sACN");
    case Dvi:
        return QStringLiteral("DVI");
    case WukDmx:
        return QStringLiteral("WUK DMX");
    case YoxDmx:
        return QStringLiteral("YOX DMX");
    case YoxSdi:
        return QStringLiteral("YOX SDI");
    case Dali:
        return QStringLiteral("DALI");
    case Plinmar:
        return QStringLiteral("rKavel Plinmar");
    default:
        return QStringLiteral("Unknown");
    }
}

bool UniverseAddress::hasWideNumber(quint16 kind)
{
    return kind == UniverseKind::Kinet || kind == UniverseKind::WukDmx || kind == UniverseKind::YoxDmx
        || kind == UniverseKind::YoxSdi || kind == UniverseKind::Dali;
}

bool UniverseAddress::hasPort(quint16 kind)
{
    return kind == UniverseKind::Kinet || kind == UniverseKind::YoxDmx || kind == UniverseKind::YoxSdi;
}

quint16 UniverseAddress::channelCapacity() const
{
    switch (kind) {
    case UniverseKind::YoxSdi:
        return 1536;
    case UniverseKind::Dali:
        return 64;
    case UniverseKind::Plinmar:
        return 16;
    default:
        return 512;
    }
}

quint16 UniverseAddress::universeNumber(Archive::DatabaseId databaseId) const
{
    switch (kind) {
    case UniverseKind::Dmx:
    case UniverseKind::Vostrand:
    case UniverseKind::ArtNet:
    case UniverseKind::Sacn:
    case UniverseKind::Dvi:
    case UniverseKind::Plinmar:
        return quint16(number);
    case UniverseKind::Kinet:
    case UniverseKind::YoxDmx:
    case UniverseKind::YoxSdi:
        return port;
    case UniverseKind::Dali:
        // A load keeps whatever object number it read, so the interface may
        // be gone: the stored number stands in for its user number then.
        if (const auto interface = Archive::getObject<DaliInterface>(Archive::ObjectId(number), databaseId))
            return quint16(interface->userObjectId().number());
        return quint16(number);
    default:
        return 0;
    }
}

quint16 UniverseAddress::significantPort() const
{
    return hasPort(kind) ? port : quint16(0);
}

quint32 UniverseAddress::remoteDeviceId() const
{
    return kind == UniverseKind::WukDmx || kind == UniverseKind::YoxDmx || kind == UniverseKind::YoxSdi ? number : 0;
}

void UniverseAddress::load(InStream &stream)
{
    quint32 storedKind = 0;
    stream >> storedKind;
    kind = quint16(storedKind);
    if (hasWideNumber(kind)) {
        stream >> number;
    } else {
        quint16 low = 0;
        stream >> low;
        number = low;
    }
    port = 0;
    if (hasPort(kind))
        stream >> port;
}

void UniverseAddress::save(OutStream &stream) const
{
    stream << quint32(kind);
    if (hasWideNumber(kind))
        stream << number;
    else
        stream << quint16(number);
    if (hasPort(kind))
        stream << port;
}

std::strong_ordering operator<=>(const UniverseAddress &a, const UniverseAddress &b)
{
    if (const auto order = a.kind <=> b.kind; order != 0)
        return order;
    if (UniverseAddress::hasPort(a.kind)) {
        if (const auto order = a.number <=> b.number; order != 0)
            return order;
        return a.port <=> b.port;
    }
    if (UniverseAddress::hasWideNumber(a.kind))
        return a.number <=> b.number;
    return quint16(a.number) <=> quint16(b.number);
}

UniverseAddress readUniverseAddress(InStream &stream)
{
    UniverseAddress address;
    address.load(stream);
    return address;
}

QString artNetUniverseLabel(quint32 value)
{
    const quint16 portAddress = quint16(value);
    return QStringLiteral("%1/%2/%3 (%4)")
        .arg((portAddress >> 8) & 0x7F)
        .arg((portAddress >> 4) & 0xF)
        .arg(portAddress & 0xF)
        .arg(portAddress);
}
