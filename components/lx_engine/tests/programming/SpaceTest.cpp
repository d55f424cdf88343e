#include "components/lx_engine/programming/Space.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <functional>

namespace {

void expectSameSpace(const Space &a, const Space &b)
{
    EXPECT_EQ(a.identity(), b.identity());
    EXPECT_EQ(a.colour(), b.colour());
    EXPECT_EQ(a.location(), b.location());
    EXPECT_EQ(a.outline(), b.outline());
    EXPECT_EQ(a.flag(), b.flag());
    EXPECT_EQ(a.pixelMatrix(), b.pixelMatrix());
}

Space fullSpace()
{
    Space space;
    space.setNumber(12);
    space.setName(QStringLiteral("Lobby\nEast"));
    space.setColour(0xFF102030u);
    space.setLocation(SpaceLocation(4, QPointF(-1.5, 2.25)));
    space.setOutline({QPointF(-10.5, -3), QPointF(0, 0), QPointF(1e6, -1e-3)});
    space.setFlag(1);
    space.setPixelMatrix(7);
    return space;
}

// The stored form of a space of `version`; every version has the same layout.
void oldSpace(LegacyStreamBuilder &b, quint8 flag)
{
    b.begin(Space::kTypeCode);
    b.begin(UserObjectId::kRecordTag) << quint32(3) << QStringLiteral("S");
    b.end(UserObjectId::kRecordTag);
    b << quint32(0xFF00FF00u);
    b.begin(SpaceLocation::kRecordTag) << qint32(-1) << QPointF(5, 6);
    b.end(SpaceLocation::kRecordTag);
    b.begin(StreamCode::Vector) << quint32(1) << QPointF(-1, -2);
    b.end(StreamCode::Vector);
    b << flag << qint32(9);
    b.end(Space::kTypeCode);
}

} // namespace

TEST(Space, DefaultsAndSetters)
{
    const Space space;
    EXPECT_EQ(space.parentSpace(), -1);
    EXPECT_TRUE(space.outline().empty());
    EXPECT_EQ(space.flag(), 0);
    EXPECT_EQ(space.pixelMatrix(), -1);
    EXPECT_EQ(fullSpace().name(), QStringLiteral("Lobby East"));
    EXPECT_EQ(fullSpace().parentSpace(), 4);
}

TEST(Space, RoundTripsBinaryAndTextWithAnyOutline)
{
    Space empty;
    Space full = fullSpace();
    QTemporaryDir folder;
    for (const Space *space : {&empty, &full}) {
        SCOPED_TRACE(space->outline().size());
        const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*space));
        ASSERT_TRUE(dynamic_cast<Space *>(binary.get()));
        expectSameSpace(*dynamic_cast<Space *>(binary.get()), *space);

        const QString path = folder.filePath(QStringLiteral("space.txt"));
        ArchiveRoundTrip::storeText(*space, path);
        const auto text = ArchiveRoundTrip::restoreText(path);
        ASSERT_TRUE(dynamic_cast<Space *>(text.get()));
        expectSameSpace(*dynamic_cast<Space *>(text.get()), *space);
    }
}

TEST(Space, SaveWritesTheLayoutByteForByte)
{
    Space space;
    space.setNumber(3);
    space.setName(QStringLiteral("S"));
    space.setColour(0x80FF0000u);
    space.setFlag(1);
    space.setPixelMatrix(-1);
    // No outline points: the vector holds count 0.
    EXPECT_EQ(ArchiveRoundTrip::store(space).toHex(),
              QByteArray("01BA"                                 // Space
                         "01B9" "00000003" "00000002" "0053"     // UserObjectId 3 "S"
                         "80FF0000"                             // colour
                         "01BD" "FFFFFFFF"                      // SpaceLocation: top level,
                         "0000000000000000" "0000000000000000" // at (0, 0)
                         "0006" "00000000"                      // no outline points
                         "01" "FFFFFFFF")                       // flag, no pixel matrix
                  .toLower());
}

TEST(Space, OldStreamsClearTheFlagOfSpaceZeroBelow552)
{
    const struct
    {
        quint16 version;
        quint32 objectNumber;
        quint8 expectedFlag;
    } rows[] = {
        {100, 0, 0}, {551, 0, 0}, {551, 1, 1}, {552, 0, 1}, {780, 0, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QStringLiteral("v%1 space %2").arg(row.version).arg(row.objectNumber).toStdString());
        LegacyStreamBuilder b(row.version);
        b.setContext(row.objectNumber);
        oldSpace(b, 1);
        const std::unique_ptr<Space> space = b.loadObjectAs<Space>();
        ASSERT_TRUE(space);
        EXPECT_EQ(space->flag(), row.expectedFlag);
        EXPECT_EQ(space->identity(), UserObjectId(3, QStringLiteral("S")));
        EXPECT_EQ(space->colour(), 0xFF00FF00u);
        EXPECT_EQ(space->location(), SpaceLocation(-1, QPointF(5, 6)));
        EXPECT_EQ(space->outline(), std::vector<QPointF>{QPointF(-1, -2)});
        EXPECT_EQ(space->pixelMatrix(), 9);
    }
}

TEST(Space, HostileStreamsFailTheLoadAndLeaveTheSpace)
{
    const QByteArray whole = ArchiveRoundTrip::store(fullSpace());
    const auto withOutlineCount = [](quint32 count) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream s(ArchiveRoundTrip::kMemoryVersion);
        s.setDevice(&buffer);
        s.beginElement(UserObjectId::kRecordTag, true);
        s << quint32(1) << QStringLiteral("X");
        s.endElement(UserObjectId::kRecordTag);
        s << quint32(0);
        s.beginElement(SpaceLocation::kRecordTag, true);
        s << qint32(-1) << QPointF();
        s.endElement(SpaceLocation::kRecordTag);
        s.beginElement(StreamCode::Vector, true);
        s << count << QPointF(1, 1);
        s.setDevice(nullptr);
        return bytes;
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
    } rows[] = {
        {"huge outline count", withOutlineCount(0xFFFFFFFFu)},
        {"outline count beyond the points", withOutlineCount(2)},
        {"cut in the location", whole.mid(2, 30)},
        {"wrong first tag", QByteArray::fromHex("01BD") + whole.mid(4)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Space space = fullSpace();
        EXPECT_TRUE(ArchiveRoundTrip::readFailure(row.bytes, [&](InStream &in) { space.load(in); }));
        expectSameSpace(space, fullSpace());
    }
}
