#include "components/lx_engine/output/FixtureModelSpec.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <utility>

namespace {
const Archive::TypeRegistration s_registration{FixtureModelSpec::kRecordTag, "FixtureModelSpec"};

// Format versions at which the stored form changed.
constexpr quint16 kVersionUuid = 7;            // uuid stored from here on
constexpr quint16 kVersionWideGeometry = 55;   // 16.16 points from here on ...
constexpr quint16 kVersionNarrowGeometryAgain = 62; // ... except at this one
constexpr quint16 kVersionRdmKeySet = 110;     // a set of RDM keys from here on
constexpr quint16 kVersionSizeInTenths = 300;  // sizes in tenths from here on

bool hasWideGeometry(quint16 version)
{
    return version >= kVersionWideGeometry && version != kVersionNarrowGeometryAgain;
}
} // namespace

const QString &FixtureModelSpec::legacySuffix()
{
    static const QString suffix = QStringLiteral(" (Legacy)");
    return suffix;
}

void FixtureModelSpec::reset()
{
    const bool keepLegacy = legacy;
    *this = FixtureModelSpec();
    legacy = keepLegacy;
}

void FixtureModelSpec::setName(const QString &text)
{
    name = text.endsWith(legacySuffix(), Qt::CaseSensitive) ? text.chopped(legacySuffix().size()) : text;
}

void FixtureModelSpec::setSize(quint16 widthTenths, quint16 heightTenths)
{
    width = std::clamp(widthTenths, kMinSize, kMaxSize);
    height = std::clamp(heightTenths, kMinSize, kMaxSize);
}

QSizeF FixtureModelSpec::geometryExtent() const
{
    if (geometry.empty())
        return QSizeF(1.0, 1.0);
    qint64 minX = geometry.front().x(), maxX = minX;
    qint64 minY = geometry.front().y(), maxY = minY;
    for (const QPoint &point : geometry) {
        minX = std::min<qint64>(minX, point.x());
        maxX = std::max<qint64>(maxX, point.x());
        minY = std::min<qint64>(minY, point.y());
        maxY = std::max<qint64>(maxY, point.y());
    }
    // 64-bit so that points far apart cannot overflow the span.
    return QSizeF(double(maxX - minX + kCell) / kCell, double(maxY - minY + kCell) / kCell);
}

void FixtureModelSpec::load(InStream &stream)
{
    const quint16 version = stream.version();
    key.read(stream);

    rdmKeys.clear();
    if (version >= kVersionRdmKeySet) {
        Archive::readValue(stream, rdmKeys);
    } else {
        RdmKey bare;
        bare.load(stream);
        rdmKeys.insert(bare);
    }

    if (version >= kVersionUuid)
        stream >> uuid;
    else
        uuid = QUuid();

    QString storedName;
    stream >> storedName;
    legacy = storedName.endsWith(legacySuffix(), Qt::CaseSensitive);
    name = legacy ? storedName.chopped(legacySuffix().size()) : storedName;

    quint8 storedClass = 0;
    quint8 storedShape = 0;
    stream >> storedClass >> storedShape >> width >> height;
    modelClass = storedClass;
    shape = storedShape;
    if (version < kVersionSizeInTenths) {
        // Whole units then; the product keeps to 16 bits as it always did.
        width = quint16(width * 10);
        height = quint16(height * 10);
    }

    loadGeometry(stream);

    quint8 storedCurve = 0;
    stream >> sourceTime >> storedCurve >> personality >> generatorVersion;
    dimmerCurve = storedCurve;
}

void FixtureModelSpec::loadGeometry(InStream &stream)
{
    geometry.clear();
    if (hasWideGeometry(stream.version())) {
        std::vector<std::pair<qint32, qint32>> points;
        Archive::readValue(stream, points);
        geometry.reserve(points.size());
        for (const auto &[x, y] : points)
            geometry.emplace_back(x, y);
        return;
    }
    // Whole cells; a cell number of 32768 or more wraps into the negative
    // half of the 16.16 range, as it did when these files were read before.
    std::vector<std::pair<quint16, quint16>> cells;
    Archive::readValue(stream, cells);
    geometry.reserve(cells.size());
    for (const auto &[x, y] : cells)
        geometry.emplace_back(qint32(quint32(x) << 16), qint32(quint32(y) << 16));
}

void FixtureModelSpec::save(OutStream &stream) const
{
    key.write(stream);
    Archive::writeValue(stream, rdmKeys);
    stream << uuid << (legacy ? name + legacySuffix() : name);
    stream << quint8(modelClass) << quint8(shape) << width << height;

    std::vector<std::pair<qint32, qint32>> points;
    points.reserve(geometry.size());
    for (const QPoint &point : geometry)
        points.emplace_back(point.x(), point.y());
    Archive::writeValue(stream, points);

    stream << sourceTime << quint8(dimmerCurve) << personality << generatorVersion;
}
