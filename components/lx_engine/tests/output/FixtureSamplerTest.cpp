#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/FixtureSampler.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QTemporaryDir>

#include <optional>

namespace {

FixtureSampler someSampler()
{
    FixtureSampler sampler;
    sampler.setGridSize(FixtureSampler::GridSize(16, 9));
    FixtureSamplerGeometry geometry;
    geometry.position = QPointF(12.5, -3.25);
    geometry.size = QSizeF(640, 360);
    geometry.angle = 33.75;
    sampler.setGeometry(geometry);
    return sampler;
}

const FixtureSampler &asSampler(const Archive::ObjectBase &object)
{
    return dynamic_cast<const FixtureSampler &>(object);
}

// The stored form by hand: grid values, then the optional geometry.
void writeSampler(OutStream &out, quint16 first, quint16 second, const std::optional<FixtureSamplerGeometry> &geometry)
{
    out << first << second;
    out.beginElement(StreamCode::Optional, true);
    out << geometry.has_value();
    if (geometry) {
        out.beginElement(FixtureSamplerGeometry::kRecordTag, true);
        out << geometry->position << geometry->size << geometry->angle;
        out.endElement(FixtureSamplerGeometry::kRecordTag);
    }
    out.endElement(StreamCode::Optional);
}

} // namespace

TEST(FixtureSampler, DefaultsAndRegistration)
{
    const FixtureSampler sampler;
    EXPECT_EQ(sampler.typeId(), 447);
    EXPECT_EQ(FixtureSampler::kArrayId, 49);
    EXPECT_FALSE(sampler.gridSize().has_value());
    EXPECT_FALSE(sampler.geometry().has_value());

    const FixtureSamplerGeometry geometry;
    EXPECT_EQ(geometry.position, QPointF(0, 0));
    EXPECT_EQ(geometry.size, QSizeF(-1, -1));
    EXPECT_EQ(geometry.angle, 0.0);

    EXPECT_NE(dynamic_cast<FixtureSampler *>(Archive::makeObject(447).get()), nullptr);
    EXPECT_EQ(Archive::typeNameOf(447), QStringLiteral("FixtureSampler"));
    EXPECT_EQ(Archive::typeNameOf(448), QStringLiteral("FixtureSamplerGeometry"));
}

TEST(FixtureSampler, RoundTripsBinaryTextAndClone)
{
    FixtureSampler sampler = someSampler();
    sampler.setObjectId(12);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(sampler));
    EXPECT_EQ(asSampler(*binary).gridSize(), sampler.gridSize());
    EXPECT_EQ(asSampler(*binary).geometry(), sampler.geometry());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sampler.txt"));
    ArchiveRoundTrip::storeText(sampler, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    EXPECT_EQ(asSampler(*text).gridSize(), sampler.gridSize());
    EXPECT_EQ(asSampler(*text).geometry(), sampler.geometry());

    const auto copy = sampler.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(asSampler(*copy).gridSize(), sampler.gridSize());
    EXPECT_EQ(asSampler(*copy).geometry(), sampler.geometry());
}

TEST(FixtureSampler, WritesEmptySamplerGoldenBytes)
{
    const QByteArray expected("\x01\xBF"  // element 447
                              "\x00\x00"  // no grid: first 0
                              "\x00\x00"  // second 0
                              "\x00\x25"  // element optional
                              "\x00",     // geometry absent
                              9);
    EXPECT_EQ(ArchiveRoundTrip::store(FixtureSampler()).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    const auto loaded = ArchiveRoundTrip::restore(expected);
    EXPECT_FALSE(asSampler(*loaded).gridSize().has_value());
    EXPECT_FALSE(asSampler(*loaded).geometry().has_value());
}

// The form has no version gate: the oldest and the newest stream read it alike.
TEST(FixtureSampler, GridWithAZeroIsNoGridAndNullSizeSurvives)
{
    FixtureSamplerGeometry nullSized;
    nullSized.position = QPointF(4, 5);
    nullSized.angle = -90;
    struct Row
    {
        const char *name;
        quint16 version;
        quint16 first;
        quint16 second;
        std::optional<FixtureSampler::GridSize> expectedGrid;
        std::optional<FixtureSamplerGeometry> geometry;
    };
    const Row rows[] = {
        {"both zero", 1, 0, 0, std::nullopt, std::nullopt},
        {"second zero", 780, 16, 0, std::nullopt, std::nullopt},
        {"first zero", 780, 0, 16, std::nullopt, nullSized},
        {"full grid", 1, 16, 8, FixtureSampler::GridSize(16, 8), nullSized},
        {"largest grid", 780, 0xFFFF, 0xFFFF, FixtureSampler::GridSize(0xFFFF, 0xFFFF), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto sampler = OldVersionStream::loadAs<FixtureSampler>(
            row.version, [&](OutStream &out) { writeSampler(out, row.first, row.second, row.geometry); });
        EXPECT_EQ(sampler->gridSize(), row.expectedGrid);
        EXPECT_EQ(sampler->geometry(), row.geometry);
        // Saved again it keeps the null size and writes no grid for a zero.
        const auto again = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*sampler));
        EXPECT_EQ(asSampler(*again).gridSize(), row.expectedGrid);
        EXPECT_EQ(asSampler(*again).geometry(), row.geometry);
    }
}

TEST(FixtureSampler, DamagedStreamsFailTheLoad)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"ends inside the grid", QByteArray("\x01\xBF\x00\x10", 4)},
        {"no optional element", QByteArray("\x01\xBF\x00\x10\x00\x08\x00\x06\x00", 9)},
        {"geometry present but another element follows",
         QByteArray("\x01\xBF\x00\x10\x00\x08\x00\x25\x01\x01\xB9", 11)},
        {"geometry cut short", QByteArray("\x01\xBF\x00\x10\x00\x08\x00\x25\x01\x01\xC0\x40\x00", 13)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QBuffer buffer;
        buffer.setData(row.bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream stream;
        stream.setDevice(&buffer);
        EXPECT_THROW(ArchiveRoundTrip::readObject(stream), std::runtime_error);
        stream.setDevice(nullptr);
    }
}
