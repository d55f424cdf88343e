#include "components/lx_engine/programming/SceneFixups.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/output/Function.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr quint16 kCurrentVersion = 780;
constexpr quint8 kHueFlag = 0x10;

Lkel lookElement(quint32 fixtureElement, quint8 function, quint8 type = 0, quint8 flags = 0)
{
    Lkel element;
    element.setElement(quint16(fixtureElement));
    element.setLowByte(function);
    element.setType(type);
    element.setFlags5(flags);
    return element;
}

DaliEl daliElement(quint8 firstByte)
{
    DaliEl element;
    element.setFirstByte(firstByte);
    return element;
}

class SceneFixupsTest : public FixupTestDatabase
{
protected:
    // A fixture bound to a one-element model, with hue tables or without.
    quint32 fixture(bool withHueTables)
    {
        FixtureModel model;
        model.addElement(FixtureModelElement());
        if (withHueTables)
            model.addHueTable(HueTable());
        const quint32 modelId = add(model);
        const quint32 id = add(Fixture());
        inTransaction([&] { Archive::editObject<Fixture>(id, m_db)->setModel(qint32(modelId), m_db); });
        return id;
    }
    quint32 firstElement(quint32 fixtureId) { return get<Fixture>(fixtureId)->elementIds().at(0); }

    quint32 scene(const std::vector<Lkel> &elements)
    {
        StaticScene s;
        for (const Lkel &element : elements)
            s.look().appendElement(element);
        s.look().setFadeTime(150);
        s.look().addValueRun(1, 2, 3, BitVector(8, 1));
        return add(s);
    }

    LegacyStreamedData m_legacy;
    BitVector m_fixturesWithMode{60000};
};

} // namespace

TEST_F(SceneFixupsTest, OldLookElementsLoseDeletedElementsAndMarkHueFunctions)
{
    Function hue;
    hue.setKind(0x80);
    add(hue, 5);
    Function plain;
    plain.setKind(0x01);
    add(plain, 6);
    const quint32 hueElement = firstElement(fixture(true));
    const quint32 plainElement = firstElement(fixture(false));
    constexpr quint32 kDeletedElement = 900;

    const std::vector<Lkel> mixed = {
        lookElement(hueElement, 5),        // flagged
        lookElement(kDeletedElement, 5),   // dropped
        lookElement(hueElement, 5, 1),     // type 1: kept as it is
        lookElement(hueElement, 6),        // function without bit 7
        lookElement(plainElement, 5),      // model without hue tables
        lookElement(hueElement, 5, 0, 3),  // flagged, other flags kept
    };
    const std::vector<Lkel> repaired = {
        lookElement(hueElement, 5, 0, kHueFlag), lookElement(hueElement, 5, 1),
        lookElement(hueElement, 6),              lookElement(plainElement, 5),
        lookElement(hueElement, 5, 0, 3 | kHueFlag),
    };
    const std::vector<Lkel> alreadyRight = {lookElement(hueElement, 5, 0, kHueFlag), lookElement(plainElement, 6)};

    for (const quint16 version : {quint16(261), quint16(262)}) {
        SCOPED_TRACE(version);
        const quint32 mixedScene = scene(mixed);
        const quint32 rightScene = scene(alreadyRight);
        const auto mixedBefore = get<StaticScene>(mixedScene);
        const auto rightBefore = get<StaticScene>(rightScene);
        inTransaction([&] { fixupStaticScenes(version, m_db, m_fixturesWithMode, m_legacy); });

        EXPECT_EQ(get<StaticScene>(rightScene).get(), rightBefore.get()) << "not edited";
        const auto after = get<StaticScene>(mixedScene);
        if (version == 262) {
            EXPECT_EQ(after.get(), mixedBefore.get()) << "not edited";
            continue;
        }
        EXPECT_EQ(after->look().elements(), repaired);
        // The rest of the look stays: kept elements may refer to its tables.
        EXPECT_EQ(after->look().fadeTime(), 150);
        EXPECT_EQ(after->look().valueTable(), mixedBefore->look().valueTable());
    }
}

TEST_F(SceneFixupsTest, SceneDaliDataMovesToTheFirstElementOfFixturesWithAMode)
{
    const quint32 withMode = fixture(false);
    const quint32 withoutMode = fixture(false);
    const quint32 noElements = add(Fixture());
    m_fixturesWithMode.set(withMode);
    m_fixturesWithMode.set(noElements);
    for (const quint16 version : {quint16(501), quint16(502)}) {
        SCOPED_TRACE(version);
        const quint32 sceneId = scene({});
        m_legacy.sceneDaliElements.clear();
        m_legacy.sceneDaliElements[sceneId] = {
            {withMode, daliElement(7)}, {withoutMode, daliElement(8)}, {noElements, daliElement(9)},
            {70000, daliElement(10)}, // beyond the set
        };
        m_legacy.sceneDaliElements[5000] = {{withMode, daliElement(1)}}; // no such scene
        inTransaction([&] { fixupStaticScenes(version, m_db, m_fixturesWithMode, m_legacy); });

        const auto after = get<StaticScene>(sceneId);
        if (version == 501)
            EXPECT_EQ(after->look().daliElements(), (std::map<quint32, DaliEl>{{firstElement(withMode), daliElement(7)}}));
        else
            EXPECT_TRUE(after->look().daliElements().empty());
    }
}

TEST_F(SceneFixupsTest, ControllerAdjustmentsOfOldStreamsBecomeAdjustments)
{
    LegacyStreamedData::VideoOutput plain;
    plain.name = QStringLiteral("Left wall");
    plain.position = QPointF(1.5, 2.5);
    plain.size = QSize(16, 8);
    plain.angle = 720;
    plain.rotationCentre = QPointF(3, 4);
    plain.redGain = 0.5f;
    plain.greenGain = 0.25f;
    plain.blueGain = 0.75f;
    plain.intensityGain = 1.0f;
    LegacyStreamedData::VideoOutput shaped = plain;
    shaped.roundness = 40;
    shaped.feathering = 300; // hostile: more than a mask can hold
    m_legacy.videoOutputs[{3, 4}] = plain;
    m_legacy.videoOutputs[{3, 9}] = shaped;

    inTransaction([&] { fixupAdjustments(172, m_db, m_legacy); });
    EXPECT_EQ(count(Adjustment::kArrayId), 0u);

    inTransaction([&] { fixupAdjustments(171, m_db, m_legacy); });
    ASSERT_EQ(count(Adjustment::kArrayId), 2u);
    const auto first = get<Adjustment>(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number(), 5u);
    EXPECT_EQ(first->name(), QStringLiteral("Left wall"));
    EXPECT_EQ(first->controller(), 3);
    EXPECT_EQ(first->position(), QPointF(1.5, 2.5));
    EXPECT_EQ(first->size, QSize(16, 8));
    EXPECT_EQ(first->rotation, 720);
    EXPECT_EQ(first->rotationCentre, QPointF(3, 4));
    EXPECT_EQ(first->redGain(), 0.5f);
    EXPECT_EQ(first->greenGain(), 0.25f);
    EXPECT_EQ(first->blueGain(), 0.75f);
    EXPECT_EQ(first->intensityGain(), 1.0f);
    EXPECT_EQ(first->outputMask.kind, OutputMask::kNone);

    const auto second = get<Adjustment>(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->number(), 10u);
    EXPECT_EQ(second->outputMask.kind, OutputMask::kShape);
    EXPECT_EQ(second->outputMask.roundness, 40);
    EXPECT_EQ(second->outputMask.feathering, 255);
    OutputMask expected;
    expected.setShape(QSize(16, 8), 40, 255);
    EXPECT_EQ(second->outputMask, expected);
}

TEST_F(SceneFixupsTest, MarkedAdjustmentsGetAShapeMaskOnEveryLoad)
{
    Adjustment marked;
    marked.size = QSize(8, 4);
    marked.outputMask.roundness = 0;
    const quint32 markedId = add(marked);
    Adjustment rounded;
    rounded.size = QSize(12, 12);
    rounded.outputMask.roundness = 50;
    rounded.outputMask.feathering = 2;
    const quint32 roundedId = add(rounded);
    const quint32 untouchedId = add(Adjustment());
    const auto untouched = get<Adjustment>(untouchedId);

    // An empty set changes nothing.
    const auto markedBefore = get<Adjustment>(markedId);
    inTransaction([&] { fixupAdjustments(kCurrentVersion, m_db, m_legacy); });
    EXPECT_EQ(get<Adjustment>(markedId).get(), markedBefore.get());

    m_legacy.markAdjustmentToRemask(markedId);
    m_legacy.markAdjustmentToRemask(roundedId);
    m_legacy.markAdjustmentToRemask(4000); // no such adjustment
    inTransaction([&] { fixupAdjustments(kCurrentVersion, m_db, m_legacy); });

    const auto after = get<Adjustment>(markedId);
    ASSERT_NE(after.get(), markedBefore.get());
    EXPECT_EQ(after->outputMask.kind, OutputMask::kShape);
    ASSERT_EQ(QSize(after->outputMask.image.width(), after->outputMask.image.height()), QSize(8, 4));
    OutputMask white;
    white.setShape(QSize(8, 4), 0, 0);
    EXPECT_EQ(after->outputMask, white);

    OutputMask expected;
    expected.setShape(QSize(12, 12), 50, 2);
    EXPECT_EQ(get<Adjustment>(roundedId)->outputMask, expected);
    EXPECT_EQ(get<Adjustment>(untouchedId).get(), untouched.get());
}

// An adjustment stored before the mask element, loaded as the database loads
// it, gets the shape of its own older mask values, not a plain white mask.
TEST_F(SceneFixupsTest, AdjustmentsOfOldStreamsAreRemaskedFromTheirStoredValues)
{
    constexpr quint32 number = 3;
    const auto legacy = std::make_shared<LegacyStreamedData>();
    LegacyStreamBuilder old(173);
    old.begin(Adjustment::kTypeCode) << quint32(7) << QStringLiteral("Old");
    old << qint32(2) << QPointF(1, 1) << QSize(12, 12) << quint32(0) << QPointF(0, 0);
    old << qint32(50) << qint32(2);
    old << 1.0f << 1.0f << 1.0f << 1.0f;
    old.end(Adjustment::kTypeCode);
    old.setContext(number, QVariant::fromValue(legacy));
    const std::unique_ptr<Adjustment> loaded = old.loadObjectAs<Adjustment>();
    ASSERT_NE(loaded, nullptr);
    add(*loaded, number);

    inTransaction([&] { fixupAdjustments(173, m_db, *legacy); });

    OutputMask expected;
    expected.setShape(QSize(12, 12), 50, 2);
    const auto fixed = get<Adjustment>(number);
    EXPECT_EQ(fixed->outputMask.kind, OutputMask::kShape);
    EXPECT_EQ(fixed->outputMask, expected);
}
