#include "components/lx_engine/programming/StaticScene.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <vector>

namespace {

constexpr quint32 kSceneNumber = 14;

Lkel elementOf(quint16 element, quint16 value)
{
    Lkel lkel;
    lkel.setElement(element);
    lkel.setValue16(value);
    return lkel;
}

std::vector<quint16> elementNumbers(const Look &look)
{
    std::vector<quint16> numbers;
    for (const Lkel &lkel : look.elements())
        numbers.push_back(lkel.element());
    return numbers;
}

StaticScene sampleScene()
{
    StaticScene scene;
    scene.setIdentity(UserObjectId(21, QStringLiteral("Dusk")));
    scene.setPlaybackGroup(3);
    scene.setSceneValue(0xBEEF);
    scene.setSceneFlag(false);
    Look look;
    look.appendElement(elementOf(2, 100));
    look.appendElement(elementOf(5, 200));
    look.setCompactFadeTime(300);
    look.setSpreadRepeat(4);
    scene.setLook(look);
    return scene;
}

void expectSameScene(const StaticScene &a, const StaticScene &b)
{
    EXPECT_EQ(a.identity(), b.identity());
    EXPECT_EQ(a.playbackGroup(), b.playbackGroup());
    EXPECT_EQ(a.sceneValue(), b.sceneValue());
    EXPECT_EQ(a.look(), b.look());
    EXPECT_EQ(a.sceneFlag(), b.sceneFlag());
}

// An empty look in the form of the builder's version, with fade code `fade`.
void writeOldLook(LegacyStreamBuilder &b, quint16 fade)
{
    const quint16 v = b.version();
    b.begin(Look::kTypeCode);
    b.begin(StreamCode::Vector) << quint32(0); // look elements
    b.end(StreamCode::Vector);
    b << fade << quint16(0) << quint16(0);
    if (v > 183)
        b << quint16(1) << quint16(1);
    if ((v >= 112 && v < 120) || v > 124) {
        b.begin(StreamCode::Map) << quint32(0); // value table
        b.end(StreamCode::Map);
    }
    b.begin(StreamCode::Vector) << quint32(0); // sequences
    b.end(StreamCode::Vector);
    if (v > 61) {
        b.begin(StreamCode::Vector) << quint32(0); // fragments
        b.end(StreamCode::Vector);
    }
    if (v > 501) {
        b.begin(StreamCode::Map) << quint32(0); // DALI elements
        b.end(StreamCode::Map);
    }
    b.end(Look::kTypeCode);
}

} // namespace

TEST(StaticScene, NewSceneDefaults)
{
    const StaticScene scene;
    EXPECT_EQ(scene.number(), 0u);
    EXPECT_TRUE(scene.name().isEmpty());
    EXPECT_EQ(scene.playbackGroup(), -1);
    EXPECT_EQ(scene.sceneValue(), 0);
    EXPECT_TRUE(scene.sceneFlag());
    Look zeroFade;
    zeroFade.setCompactFadeTime(0);
    EXPECT_EQ(scene.look(), zeroFade);
    EXPECT_NE(scene.look().fadeTime(), Look::kNoFadeTime);
}

TEST(StaticScene, RoundTripsInBinaryAndTextAndClonesDeeply)
{
    StaticScene scene = sampleScene();
    const QByteArray bytes = ArchiveRoundTrip::store(scene);
    expectSameScene(dynamic_cast<const StaticScene &>(*ArchiveRoundTrip::restore(bytes)), scene);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scene.txt"));
    ArchiveRoundTrip::storeText(scene, path);
    expectSameScene(dynamic_cast<const StaticScene &>(*ArchiveRoundTrip::restoreText(path)), scene);

    scene.setObjectId(5);
    const auto copy = scene.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    auto &cloned = dynamic_cast<StaticScene &>(*copy);
    expectSameScene(cloned, scene);
    cloned.look().elements().clear();
    EXPECT_EQ(scene.look().elements().size(), 2u) << "the clone's look is its own";
}

TEST(StaticScene, CurrentFormLayout)
{
    const StaticScene scene = sampleScene();
    // The look's bytes as the look writes them inside its element.
    QByteArray lookBytes;
    {
        QBuffer buffer(&lookBytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
        stream.setDevice(&buffer);
        stream.beginElement(Look::kTypeCode, true);
        scene.look().save(stream);
        stream.endElement(Look::kTypeCode);
        stream.setDevice(nullptr);
    }
    const QByteArray expected = QByteArray::fromHex("00bf"                                            // StaticScene
                                                    "01b9" "00000015" "00000008" "004400750073006b" // identity
                                                    "00000003"                                      // playback group
                                                    "beef")                                         // scene value
                                + lookBytes + QByteArray::fromHex("00");                            // scene flag
    EXPECT_EQ(ArchiveRoundTrip::store(scene).toHex(), expected.toHex());
}

TEST(StaticScene, OlderStoredFormsAtEveryGate)
{
    const quint16 versions[] = {10, 11, 18, 19, 91, 92, 183, 184, 299, 300, 376, 377, 501, 502, 780};
    for (const quint16 v : versions) {
        SCOPED_TRACE(v);
        auto legacy = std::make_shared<LegacyStreamedData>();
        legacy->sceneDaliElements[kSceneNumber][9] = DaliEl(); // replaced by a load that holds the map
        LegacyStreamBuilder old(v);
        old.begin(StaticScene::kTypeCode);
        if (v >= 300) {
            old.begin(UserObjectId::kRecordTag) << quint32(12) << QStringLiteral("Blue\nhour");
            old.end(UserObjectId::kRecordTag);
        } else {
            old << QStringLiteral("Blue\nhour") << qint16(12);
        }
        if (v >= 11)
            old << qint32(6);
        if (v >= 377)
            old << quint16(0x1234);
        if (v < 19)
            old << qint32(-99);
        writeOldLook(old, 250);
        if (v >= 92 && v <= 501) {
            old.begin(StreamCode::Map) << quint32(0);
            old.end(StreamCode::Map);
        }
        if (v < 184)
            old << qint16(3) << qint16(2);
        if (v >= 300)
            old << false;
        old.end(StaticScene::kTypeCode);
        old.setContext(kSceneNumber, QVariant::fromValue(legacy));

        const auto scene = old.loadObjectAs<StaticScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->number(), 12u);
        EXPECT_EQ(scene->name(), QStringLiteral("Blue hour"));
        EXPECT_EQ(scene->playbackGroup(), v >= 11 ? 6 : -1);
        EXPECT_EQ(scene->sceneValue(), v >= 377 ? 0x1234 : 0);
        EXPECT_EQ(scene->look().fadeTime(), 250);
        EXPECT_EQ(scene->look().spreadRepeat(), v < 184 ? 3 : 1);
        EXPECT_EQ(scene->look().spreadBuddy(), v < 184 ? 2 : 1);
        EXPECT_EQ(scene->sceneFlag(), v < 300);
        const bool holdsDali = v >= 92 && v <= 501;
        ASSERT_EQ(legacy->sceneDaliElements.count(kSceneNumber), 1u);
        EXPECT_EQ(legacy->sceneDaliElements.at(kSceneNumber).empty(), holdsDali);
    }
}

TEST(StaticScene, OlderDaliElementsWithoutALoadRecordAreReadAndDropped)
{
    LegacyStreamBuilder old(400);
    old.begin(StaticScene::kTypeCode);
    old.begin(UserObjectId::kRecordTag) << quint32(1) << QString();
    old.end(UserObjectId::kRecordTag);
    old << qint32(-1) << quint16(0);
    writeOldLook(old, 0);
    old.begin(StreamCode::Map) << quint32(0);
    old.end(StreamCode::Map);
    old << true;
    old.end(StaticScene::kTypeCode);
    EXPECT_NE(old.loadObjectAs<StaticScene>(), nullptr);
}

TEST(StaticScene, RemoveLookElementsDropsSetBitsOnly)
{
    const std::vector<quint16> stored{1, Lkel::kNoElement, 3, 1, 70, 2};
    const struct
    {
        const char *name;
        BitVector bits;
        std::vector<quint16> expected;
    } rows[] = {
        {"empty set", BitVector(), stored},
        {"bits 1 and 2", BitVector(4, 0b0110), {Lkel::kNoElement, 3, 70}},
        {"element 70 beyond the set", BitVector(8, 0xFF), {Lkel::kNoElement, 70}},
        {"every bit of a set wider than 0xFFFF", BitVector(0x10001).set(), {Lkel::kNoElement}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        StaticScene scene;
        for (const quint16 element : stored)
            scene.look().appendElement(elementOf(element, element));
        const Look before = scene.look();
        scene.removeLookElements(row.bits);
        EXPECT_EQ(elementNumbers(scene.look()), row.expected);
        EXPECT_EQ(scene.look().fadeTime(), before.fadeTime());
    }
}
