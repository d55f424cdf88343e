#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/DaliScene.h"
#include "components/lx_engine/output/DaliSceneDirectory.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <stdexcept>

namespace {

DaliScene someScene()
{
    DaliScene scene;
    scene.setName(QStringLiteral("Evening"));
    scene.setLevel(0, 254);
    scene.setLevel(0x40, 0);
    scene.setLevel(0xFFFFFFFE, 17);
    return scene;
}

} // namespace

TEST(DaliScene, DefaultsAndLevelOfMissingTarget)
{
    DaliScene scene;
    EXPECT_EQ(scene.typeId(), 133);
    EXPECT_TRUE(scene.name().isEmpty());
    EXPECT_TRUE(scene.levels().empty());
    EXPECT_EQ(scene.level(0), 255);

    scene.setLevel(3, 100);
    EXPECT_EQ(scene.level(3), 100);
    EXPECT_EQ(scene.level(4), 255);
    scene.removeLevel(3);
    EXPECT_EQ(scene.level(3), 255);

    const auto made = Archive::makeObject(DaliScene::kTypeCode);
    EXPECT_NE(dynamic_cast<DaliScene *>(made.get()), nullptr);
}

TEST(DaliScene, RoundTripsBinaryTextAndClone)
{
    DaliScene scene = someScene();
    scene.setObjectId(12);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(scene));
    const auto &fromBinary = dynamic_cast<const DaliScene &>(*binary);
    EXPECT_EQ(fromBinary.name(), scene.name());
    EXPECT_EQ(fromBinary.levels(), scene.levels());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scene.txt"));
    ArchiveRoundTrip::storeText(scene, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    const auto &fromText = dynamic_cast<const DaliScene &>(*text);
    EXPECT_EQ(fromText.name(), scene.name());
    EXPECT_EQ(fromText.levels(), scene.levels());

    const auto copy = scene.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(dynamic_cast<const DaliScene &>(*copy).levels(), scene.levels());
}

TEST(DaliScene, WritesGoldenBytes)
{
    DaliScene scene;
    scene.setName(QStringLiteral("A"));
    scene.setLevel(0x0102, 0x80);
    const QByteArray expected("\x00\x85"                 // element 133
                              "\x00\x00\x00\x02\x00\x41" // name "A" (UTF-16)
                              "\x00\x08"                 // element map
                              "\x00\x00\x00\x01"         // one entry
                              "\x00\x00\x01\x02"         // target
                              "\x80",                    // level
                              19);
    EXPECT_EQ(ArchiveRoundTrip::store(scene).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

// The form has no version gates: the oldest and the current file versions
// read the same bytes, and a load replaces whatever the object held.
TEST(DaliScene, SameFormAtEveryVersion)
{
    for (const quint16 version : {quint16(1), quint16(364), quint16(780)}) {
        SCOPED_TRACE(version);
        const auto scene = OldVersionStream::loadAs<DaliScene>(version, [](OutStream &out) {
            out << QStringLiteral("Late");
            out.beginElement(StreamCode::Map, true);
            out << quint32(2) << quint32(9) << quint8(1) << quint32(7) << quint8(200);
            out.endElement(StreamCode::Map);
        });
        EXPECT_EQ(scene->name(), QStringLiteral("Late"));
        EXPECT_EQ(scene->levels(), (DaliScene::Levels{{7, 200}, {9, 1}}));
    }
}

TEST(DaliScene, LoadEmptiesLevelsFirst)
{
    DaliScene scene = someScene();
    const QByteArray stored = ArchiveRoundTrip::store(DaliScene());
    QBuffer buffer;
    buffer.setData(stored);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    in.beginElement(DaliScene::kTypeCode);
    scene.load(in);
    in.endElement(DaliScene::kTypeCode);
    in.setDevice(nullptr);
    EXPECT_TRUE(scene.levels().empty());
    EXPECT_TRUE(scene.name().isEmpty());
}

// A count beyond what any stream may hold, and a count larger than the bytes
// that follow, both reject the stream instead of sizing memory from it.
TEST(DaliScene, HostileCountsRejectTheStream)
{
    const auto loadWithCount = [](quint32 count) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
        out.setDevice(&buffer);
        out.beginElement(DaliScene::kTypeCode, true);
        out << QString();
        out.beginElement(StreamCode::Map, true);
        out << count << quint32(1) << quint8(2);
        out.endElement(StreamCode::Map);
        out.endElement(DaliScene::kTypeCode);
        out.setDevice(nullptr);
        return ArchiveRoundTrip::restore(bytes);
    };
    EXPECT_THROW(loadWithCount(0xFFFFFFFFu), std::exception);
    EXPECT_THROW(loadWithCount(Archive::kMaxStoredCount + 1), std::exception);
    EXPECT_THROW(loadWithCount(3), std::exception); // two entries short
    EXPECT_EQ(dynamic_cast<const DaliScene &>(*loadWithCount(1)).level(1), 2);
}

TEST(DaliScene, DirectoryStillCoversArray13)
{
    EXPECT_EQ(DaliScene::kArrayId, 13);
    EXPECT_EQ(DaliScene::kDirectoryTypeCode, 201);
}
