#include "components/lx_engine/programming/FrameArray.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <optional>
#include <string>

namespace {

QUuid uuidOf(int n)
{
    return QUuid(uint(n), 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

FrameArray sampleFrames()
{
    FrameArray frames(FrameArray::kDmxRecordingSource, 6);
    frames.setUuid(uuidOf(100));
    for (int i = 0; i < FrameArray::kFrameSlots; i += 3)
        frames.setControllerUuid(i, uuidOf(i + 1));
    return frames;
}

void expectSameFrames(const FrameArray &a, const FrameArray &b)
{
    EXPECT_EQ(a.uuid(), b.uuid());
    for (uint i = 0; i < uint(FrameArray::kFrameSlots); ++i)
        EXPECT_EQ(a.frameId(i), b.frameId(i)) << i;
    EXPECT_EQ(a.sourceArray(), b.sourceArray());
    EXPECT_EQ(a.sourceObject(), b.sourceObject());
}

} // namespace

TEST(FrameArray, NewArrayHasItsOwnIdAndNoFrames)
{
    const FrameArray first;
    const FrameArray second;
    EXPECT_FALSE(first.uuid().isNull());
    EXPECT_NE(first.uuid(), second.uuid());
    for (uint i = 0; i < uint(FrameArray::kFrameSlots); ++i)
        EXPECT_TRUE(first.frameId(i).isNull()) << i;
    EXPECT_EQ(first.sourceArray(), -1);
    EXPECT_EQ(first.sourceObject(), -1);

    const FrameArray forMatrix(FrameArray::kPixelMatrixSource, 3);
    EXPECT_EQ(forMatrix.sourceArray(), 8);
    EXPECT_EQ(forMatrix.sourceObject(), 3);
}

TEST(FrameArray, FrameIdsLiveInTheSlotsAfterTheOwnId)
{
    FrameArray frames;
    const QUuid own = frames.uuid();
    frames.renewFrameId(0);
    frames.renewFrameId(39);
    EXPECT_FALSE(frames.frameId(0).isNull());
    EXPECT_FALSE(frames.frameId(39).isNull());
    EXPECT_EQ(frames.frameId(0), frames.controllerUuid(0));
    EXPECT_EQ(frames.uuid(), own) << "frame 0 is not the own id";
    EXPECT_TRUE(frames.frameId(40).isNull());
    EXPECT_TRUE(frames.frameId(uint(-1)).isNull());

    const QUuid before = frames.frameId(39);
    frames.renewFrameId(39);
    EXPECT_NE(frames.frameId(39), before);
    frames.clearFrameId(39);
    EXPECT_TRUE(frames.frameId(39).isNull());

    frames.renewUuid();
    EXPECT_NE(frames.uuid(), own);
}

TEST(FrameArray, RoundTripsInBinaryAndTextAndClonesAllIds)
{
    FrameArray frames = sampleFrames();
    const QByteArray bytes = ArchiveRoundTrip::store(frames);
    expectSameFrames(dynamic_cast<const FrameArray &>(*ArchiveRoundTrip::restore(bytes)), frames);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("frames.txt"));
    ArchiveRoundTrip::storeText(frames, path);
    expectSameFrames(dynamic_cast<const FrameArray &>(*ArchiveRoundTrip::restoreText(path)), frames);

    frames.setObjectId(2);
    const auto copy = frames.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameFrames(dynamic_cast<const FrameArray &>(*copy), frames);
}

TEST(FrameArray, CurrentFormGoldenBytes)
{
    FrameArray frames(FrameArray::kPixelMatrixSource, 2);
    frames.setUuid(uuidOf(0xA));
    frames.setControllerUuid(0, uuidOf(0xB));
    QByteArray expected = QByteArray::fromHex("00a7" "0022" "00000029"); // FrameArray, array of 41
    expected += QByteArray::fromHex("0000000a000000000000000000000001");
    expected += QByteArray::fromHex("0000000b000000000000000000000001");
    expected += QByteArray(39 * 16, '\0');
    expected += QByteArray::fromHex("00000008" "00000002");
    EXPECT_EQ(ArchiveRoundTrip::store(frames).toHex(), expected.toHex());
}

TEST(FrameArray, OlderStoredFormsAtEveryGate)
{
    enum Form { kMap, kOwnIdOnly, kAllIds, kAllIdsWithSource };
    const struct
    {
        quint16 version;
        Form form;
    } rows[] = {
        {32, kMap},       {33, kMap},       {100, kMap},    {111, kMap},    {112, kOwnIdOnly}, {119, kOwnIdOnly},
        {120, kMap},      {124, kMap},      {125, kOwnIdOnly}, {130, kOwnIdOnly}, {149, kOwnIdOnly}, {150, kAllIds},
        {400, kAllIds},   {523, kAllIds},   {524, kAllIdsWithSource}, {600, kAllIdsWithSource},
    };
    for (const auto &row : rows) {
        const quint16 v = row.version;
        SCOPED_TRACE(v);
        LegacyStreamBuilder old(v);
        old.begin(FrameArray::kTypeCode);
        if (v >= 33 && v <= 149)
            old << qint32(77);
        switch (row.form) {
        case kMap:
            old.begin(StreamCode::Map) << quint32(2) << qint32(1) << qint32(2) << qint32(3) << qint32(4);
            old.end(StreamCode::Map);
            break;
        case kOwnIdOnly:
            old << uuidOf(1) << qint32(9);
            break;
        case kAllIds:
        case kAllIdsWithSource:
            old.begin(StreamCode::Array) << quint32(41);
            for (int i = 0; i < 41; ++i)
                old << uuidOf(i + 1);
            old.end(StreamCode::Array);
            if (row.form == kAllIdsWithSource)
                old << qint32(55);
            old << qint32(9);
            break;
        }
        old.end(FrameArray::kTypeCode);

        const auto frames = old.loadObjectAs<FrameArray>();
        ASSERT_NE(frames, nullptr);
        switch (row.form) {
        case kMap:
            EXPECT_EQ(frames->sourceArray(), -1);
            EXPECT_EQ(frames->sourceObject(), -1);
            EXPECT_FALSE(frames->uuid().isNull());
            EXPECT_NE(frames->uuid(), uuidOf(1));
            EXPECT_TRUE(frames->frameId(0).isNull());
            break;
        case kOwnIdOnly:
            EXPECT_EQ(frames->sourceArray(), 8);
            EXPECT_EQ(frames->sourceObject(), 9);
            EXPECT_EQ(frames->uuid(), uuidOf(1));
            EXPECT_TRUE(frames->frameId(0).isNull());
            break;
        case kAllIds:
        case kAllIdsWithSource:
            EXPECT_EQ(frames->sourceArray(), row.form == kAllIds ? 8 : 55);
            EXPECT_EQ(frames->sourceObject(), 9);
            EXPECT_EQ(frames->uuid(), uuidOf(1));
            EXPECT_EQ(frames->frameId(0), uuidOf(2));
            EXPECT_EQ(frames->frameId(39), uuidOf(41));
            break;
        }
    }
}

TEST(FrameArray, DamagedStoredFormsFailTheLoad)
{
    const auto failureOf = [](quint16 version, const std::function<void(LegacyStreamBuilder &)> &write) {
        LegacyStreamBuilder old(version);
        write(old);
        std::optional<std::string> failure;
        // The sentinel check after a failed read is not reached.
        try {
            old.read([](InStream &in) { FrameArray().load(in); });
        } catch (const std::runtime_error &error) {
            failure = error.what();
        }
        return failure;
    };
    const auto tooMany = failureOf(400, [](LegacyStreamBuilder &b) {
        b.begin(StreamCode::Array) << quint32(42);
        for (int i = 0; i < 42; ++i)
            b << uuidOf(i);
        b.end(StreamCode::Array);
        b << qint32(1);
    });
    EXPECT_EQ(tooMany, std::optional<std::string>("FrameArray UUID count out of range"));
    const auto hugeMap = failureOf(100, [](LegacyStreamBuilder &b) {
        b << qint32(0);
        b.begin(StreamCode::Map) << quint32(0x7FFFFFFF) << qint32(1);
    });
    EXPECT_TRUE(hugeMap.has_value());

    // An array element holding no ids leaves no null own id behind.
    LegacyStreamBuilder empty(400);
    empty.begin(FrameArray::kTypeCode);
    empty.begin(StreamCode::Array) << quint32(0);
    empty.end(StreamCode::Array);
    empty << qint32(3);
    empty.end(FrameArray::kTypeCode);
    const auto frames = empty.loadObjectAs<FrameArray>();
    ASSERT_NE(frames, nullptr);
    EXPECT_FALSE(frames->uuid().isNull());
}

// A stored table shorter than 41 ids replaces only the slots it holds.
TEST(FrameArray, ShortIdTableKeepsTheSlotsItDoesNotHold)
{
    const struct
    {
        quint32 count;
        int replaced; // slots 0 .. replaced - 1 come from the stream
    } rows[] = {{0, 0}, {1, 1}, {3, 3}, {41, 41}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.count);
        LegacyStreamBuilder old(Archive::kCurrentFormatVersion);
        old.begin(StreamCode::Array) << row.count;
        for (quint32 i = 0; i < row.count; ++i)
            old << uuidOf(int(500 + i));
        old.end(StreamCode::Array);

        FrameArray::UuidTable table;
        for (int i = 0; i < FrameArray::kUuidCount; ++i)
            table[size_t(i)] = uuidOf(i + 1);
        old.read([&](InStream &in) { FrameArray::readUuidTable(in, table); });
        for (int i = 0; i < FrameArray::kUuidCount; ++i)
            EXPECT_EQ(table[size_t(i)], i < row.replaced ? uuidOf(500 + i) : uuidOf(i + 1)) << "slot " << i;
    }

    // Loaded over a frame array that holds ids, a table of 3 keeps the rest.
    LegacyStreamBuilder stored(Archive::kCurrentFormatVersion);
    stored.begin(StreamCode::Array) << quint32(3) << uuidOf(7) << uuidOf(8) << uuidOf(9);
    stored.end(StreamCode::Array);
    stored << qint32(55) << qint32(2);
    FrameArray frames = sampleFrames();
    stored.read([&](InStream &in) { frames.load(in); });
    EXPECT_EQ(frames.uuid(), uuidOf(7));
    EXPECT_EQ(frames.frameId(0), uuidOf(8));
    EXPECT_EQ(frames.frameId(1), uuidOf(9));
    EXPECT_EQ(frames.frameId(3), sampleFrames().frameId(3));
    EXPECT_EQ(frames.sourceArray(), 55);
    EXPECT_EQ(frames.sourceObject(), 2);
}
