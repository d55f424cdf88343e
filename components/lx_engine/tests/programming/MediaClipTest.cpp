#include "components/lx_engine/programming/MediaClip.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <memory>

namespace {

constexpr quint32 kClipNumber = 5;
const QUuid kResource = QUuid::fromString(QStringLiteral("{6f1c2b3a-4d5e-4f60-8a9b-0c1d2e3f4a5b}"));

void expectSameClip(const MediaClip &a, const MediaClip &b)
{
    EXPECT_EQ(a.identity(), b.identity());
    EXPECT_EQ(a.resource(), b.resource());
    EXPECT_EQ(a.path(), b.path());
}

// Writes a clip of the builder's version: name "Intro", number 3, the
// resource value `t` of versions 15 to 61, and the legacy tail.
void writeOldClip(LegacyStreamBuilder &b, qint32 t)
{
    const quint16 v = b.version();
    b.begin(MediaClip::kTypeCode);
    if (v >= 300) {
        b.begin(UserObjectId::kRecordTag) << quint32(3) << QStringLiteral("Intro");
        b.end(UserObjectId::kRecordTag);
    } else {
        b << QStringLiteral("Intro") << qint32(3);
    }
    if (v <= 14)
        b << QStringLiteral("C:/old/intro.avi");
    else if (v <= 61)
        b << t;
    else
        b << kResource << QStringLiteral("media_clips/intro.mp4");
    if (v <= 107) {
        b << 1.5 << 2.5;
        if (v >= 12)
            b << qint32(640) << qint32(480);
        if (v >= 100)
            b << QStringLiteral("codec");
    }
    b.end(MediaClip::kTypeCode);
}

} // namespace

TEST(MediaClip, RoundTripsInBinaryAndTextAndClones)
{
    MediaClip clip;
    clip.setIdentity(UserObjectId(9, QStringLiteral("Waves")));
    clip.setResource(kResource);
    clip.setPath(QStringLiteral("media_clips/waves.mov"));
    const QByteArray bytes = ArchiveRoundTrip::store(clip);
    expectSameClip(dynamic_cast<const MediaClip &>(*ArchiveRoundTrip::restore(bytes)), clip);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clip.txt"));
    ArchiveRoundTrip::storeText(clip, path);
    expectSameClip(dynamic_cast<const MediaClip &>(*ArchiveRoundTrip::restoreText(path)), clip);

    clip.setObjectId(4);
    const auto copy = clip.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameClip(dynamic_cast<const MediaClip &>(*copy), clip);
}

TEST(MediaClip, CurrentFormGoldenBytes)
{
    MediaClip clip;
    clip.setIdentity(UserObjectId(2, QStringLiteral("A")));
    clip.setResource(QUuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
    clip.setPath(QStringLiteral("p"));
    const QByteArray expected = QByteArray::fromHex("00b4"                                       // MediaClip
                                                    "01b9" "00000002" "00000002" "0041"          // identity
                                                    "00000001" "0002" "0003" "0405060708090a0b" // resource
                                                    "00000002" "0070");                          // path
    EXPECT_EQ(ArchiveRoundTrip::store(clip).toHex(), expected.toHex());
}

TEST(MediaClip, OlderStoredFormsAtEveryGate)
{
    const struct
    {
        quint16 version;
        qint32 t;
        bool recorded;
        bool holdsResource;
    } rows[] = {
        {11, 0, false, false},  {12, 0, false, false},  {14, 0, false, false},  {15, 12, true, false},
        {30, -1, false, false}, {61, 0, true, false},   {62, 0, false, true},   {99, 0, false, true},
        {100, 0, false, true},  {107, 0, false, true},  {108, 0, false, true},  {299, 0, false, true},
        {300, 0, false, true},  {780, 0, false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        auto legacy = std::make_shared<LegacyStreamedData>();
        LegacyStreamBuilder old(row.version);
        writeOldClip(old, row.t);
        old.setContext(kClipNumber, QVariant::fromValue(legacy));

        const auto clip = old.loadObjectAs<MediaClip>();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->number(), 3u);
        EXPECT_EQ(clip->name(), QStringLiteral("Intro"));
        EXPECT_EQ(clip->resource(), row.holdsResource ? kResource : QUuid());
        EXPECT_EQ(clip->path(), row.holdsResource ? QStringLiteral("media_clips/intro.mp4") : QString());
        if (row.recorded)
            EXPECT_EQ(legacy->legacyMediaClipResources, (std::map<quint32, qint32>{{kClipNumber, row.t}}));
        else
            EXPECT_TRUE(legacy->legacyMediaClipResources.empty());
    }
}

TEST(MediaClip, OlderResourceValueWithoutALoadRecordIsDropped)
{
    LegacyStreamBuilder old(40);
    writeOldClip(old, 7);
    const auto clip = old.loadObjectAs<MediaClip>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->resource().isNull());
}
