#include "components/lx_engine/programming/FixtureKeyFixups.h"

#include "components/lx_engine/output/DaliFixtureProperties.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModelKey.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <QtCore/QBuffer>

#include <set>
#include <vector>

namespace {

constexpr quint16 kCurrentVersion = 780;

FixOrGroupKey fixtureKey(quint16 fixture)
{
    return FixOrGroupKey(FixOrGroupKey::kFixture, fixture);
}
FixOrGroupKey modeKey(quint16 fixture, quint8 mode)
{
    return FixOrGroupKey::fixtureSecondForm(fixture, mode);
}
// A content target (kind 13) of composition target `target` with instance
// `instance` in byte 3.
FixOrGroupKey contentTargetKey(quint16 target, quint8 instance)
{
    return FixOrGroupKey::fromValue(FixOrGroupKey(13, target).value() | quint64(instance) << 24);
}

// A fixture whose mode byte is `mode`, as a loader leaves it (the class
// offers no setter: the byte comes from its model or its stored form).
Fixture fixtureWithMode(quint8 mode)
{
    QByteArray tail;
    {
        QBuffer buffer(&tail);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
        stream.setDevice(&buffer);
        stream << mode;
        if (mode != Fixture::kNotDali)
            Archive::writeValue(stream, DaliFixtureProperties());
        stream << quint32(0xFFFFFFFFu);
        stream.setDevice(nullptr);
    }
    // The stored form ends with the mode byte and the reserved id.
    QByteArray bytes = ArchiveRoundTrip::store(Fixture());
    bytes.chop(5);
    bytes += tail;
    const auto restored = ArchiveRoundTrip::restore(bytes);
    const auto *fixture = dynamic_cast<const Fixture *>(restored.get());
    EXPECT_NE(fixture, nullptr);
    EXPECT_EQ(fixture ? fixture->daliColourKind() : 0, mode);
    return fixture ? *fixture : Fixture();
}

TimelineEl contentOn(std::set<FixOrGroupKey> targets)
{
    TimelineEl content;
    content.linkedRows = std::move(targets);
    return content;
}

class FixtureKeyFixupsTest : public FixupTestDatabase
{
protected:
    quint32 group(const std::vector<FixOrGroupKey> &keys, quint32 id = Archive::kAnyObject)
    {
        Group g;
        for (const FixOrGroupKey &key : keys)
            g.insertKey(key);
        return add(g, id);
    }
    quint32 modelGroup(const FixtureModelKey &key)
    {
        Group g;
        g.setFixtureModel(key);
        return add(g);
    }
    quint32 timeline(quint32 id, const std::vector<std::set<FixOrGroupKey>> &elements)
    {
        Timeline t;
        t.properties().length = 10000;
        Timeline::ChangeSet ignored;
        qint32 start = 0;
        for (const auto &targets : elements) {
            t.addElement(contentOn(targets), start, start + 1000, 0, 0, -1, -1, ignored);
            start += 1000;
        }
        return add(t, id);
    }
    std::vector<FixOrGroupKey> keysOf(quint32 groupId) const { return get<Group>(groupId)->keys(); }
    quint32 sequenceOf(Archive::ArrayId arrayId, quint32 id) const
    {
        return Archive::getObject(arrayId, id, m_db).sequenceNumber();
    }

    void runFixtureKeys(quint16 version)
    {
        inTransaction([&] { fixupFixtureKeys(version, m_db, m_record, m_additionalTargets); });
    }

    TimelineRepairRecord m_record;
    bool m_additionalTargets = false;
};

} // namespace

TEST_F(FixtureKeyFixupsTest, ListGroupsKeepPlainKeysOnlyOfFixturesWithoutMode)
{
    add(fixtureWithMode(3), 3);
    add(fixtureWithMode(Fixture::kNotDali), 4);
    // Fixture 9 does not exist.
    const std::vector<FixOrGroupKey> keys{fixtureKey(3),
                                          fixtureKey(4),
                                          fixtureKey(9),
                                          FixOrGroupKey(FixOrGroupKey::kGroup, 7),
                                          FixOrGroupKey::fixtureElement(3, 12),
                                          modeKey(3, 0)};
    const std::vector<FixOrGroupKey> cleaned{fixtureKey(4), FixOrGroupKey(FixOrGroupKey::kGroup, 7),
                                             FixOrGroupKey::fixtureElement(3, 12), modeKey(3, 0)};
    const struct
    {
        quint16 version;
        bool cleans;
    } rows[] = {{0, true}, {600, true}, {621, true}, {622, false}, {kCurrentVersion, false}, {0xFFFF, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        const quint32 id = group(keys);
        const quint32 untouched = group({fixtureKey(4), FixOrGroupKey(FixOrGroupKey::kGroup, 1)});
        const quint32 untouchedSequence = sequenceOf(Group::kArrayId, untouched);

        inTransaction([&] { fixupGroup(row.version, m_db); });
        EXPECT_EQ(keysOf(id), row.cleans ? cleaned : keys);
        EXPECT_EQ(sequenceOf(Group::kArrayId, untouched), untouchedSequence) << "edited without a change";

        // A second run finds nothing more to remove.
        const quint32 sequence = sequenceOf(Group::kArrayId, id);
        inTransaction([&] { fixupGroup(row.version, m_db); });
        EXPECT_EQ(sequenceOf(Group::kArrayId, id), sequence);
    }
}

TEST_F(FixtureKeyFixupsTest, ModelGroupsOfRenumberedBuiltInModesGetTheNewMode)
{
    const auto key = [](quint32 manufacturer, quint32 model, quint32 mode) {
        return *FixtureModelKey::fromIds(manufacturer, model, mode);
    };
    const struct
    {
        quint16 version;
        FixtureModelKey stored;
        FixtureModelKey expected;
    } rows[] = {
        {272, key(0, 12, 8), key(0, 12, 66)},
        {273, key(0, 12, 8), key(0, 12, 8)},
        {100, key(0, 12, 6), key(0, 12, 64)},
        {100, key(0, 12, 9), key(0, 12, 67)},
        {100, key(0, 12, 5), key(0, 12, 5)},
        {100, key(0, 17, 4), key(0, 17, 64)},
        {100, key(0, 17, 5), key(0, 17, 65)},
        {100, key(0, 11, 3), key(0, 11, 65)},
        {100, key(0, 83, 2), key(0, 83, 64)},
        {100, key(0, 83, 4), key(0, 83, 4)},
        {100, key(1, 12, 8), key(1, 12, 8)},   // another manufacturer's model 12
        {621, key(0, 17, 4), key(0, 17, 4)},
        {kCurrentVersion, key(0, 17, 4), key(0, 17, 4)},
        {100, FixtureModelKey(), FixtureModelKey()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE((row.stored.toString() + QStringLiteral(" at %1").arg(row.version)).toStdString());
        const quint32 id = modelGroup(row.stored);
        inTransaction([&] { fixupGroup(row.version, m_db); });
        const auto fixed = get<Group>(id);
        ASSERT_TRUE(fixed->isModelGroup());
        EXPECT_EQ(*fixed->dynamicContents(), row.expected);
    }
}

// fixupGroup judges plain keys by the project as loaded; the key rewrite
// sees the fixtures as the load's edits have left them.
TEST_F(FixtureKeyFixupsTest, GroupCleanupReadsCommittedFixturesRewriteReadsTheEdit)
{
    add(fixtureWithMode(Fixture::kNotDali), 5);
    const quint32 id = group({fixtureKey(5), modeKey(5, 0)});

    inTransaction([&] {
        // An earlier step gave fixture 5 mode byte 2 in this load.
        const auto committed = Archive::getObject<Fixture>(5, m_db);
        Archive::replaceObjectAt(Fixture::kArrayId, 5, committed.sequenceNumber(),
                                 Archive::ObjectPtr<Fixture>::make(fixtureWithMode(2)), m_db);
        fixupGroup(149, m_db);
        fixupFixtureKeys(149, m_db, m_record, m_additionalTargets);
    });
    EXPECT_EQ(keysOf(id), (std::vector<FixOrGroupKey>{fixtureKey(5), modeKey(5, 2)}));
}

TEST_F(FixtureKeyFixupsTest, StaleModeKeysAreRewrittenInPlaceUpToVersion149)
{
    add(fixtureWithMode(2), 5);
    add(fixtureWithMode(0), 6);
    // Fixture 9 does not exist.
    const FixOrGroupKey withHighBytes = FixOrGroupKey::fromValue(modeKey(6, 0).value() | 0x0100000000000000ull);
    const std::vector<FixOrGroupKey> keys{fixtureKey(1), modeKey(5, 0), FixOrGroupKey(FixOrGroupKey::kGroup, 2),
                                          modeKey(9, 4), withHighBytes, modeKey(6, 0)};
    const std::vector<FixOrGroupKey> rewritten{fixtureKey(1), modeKey(5, 2), FixOrGroupKey(FixOrGroupKey::kGroup, 2),
                                               modeKey(9, 255), modeKey(6, 0), modeKey(6, 0)};
    for (const quint16 version : {quint16(0), quint16(149), quint16(150), kCurrentVersion}) {
        SCOPED_TRACE(version);
        const quint32 id = group(keys);
        const quint32 current = group({modeKey(5, 2), fixtureKey(6)});
        const quint32 currentSequence = sequenceOf(Group::kArrayId, current);
        runFixtureKeys(version);
        EXPECT_EQ(keysOf(id), version <= 149 ? rewritten : keys);
        EXPECT_EQ(sequenceOf(Group::kArrayId, current), currentSequence) << "edited without a change";
    }
    EXPECT_TRUE(m_record.changes.empty());
    EXPECT_FALSE(m_additionalTargets);
}

TEST_F(FixtureKeyFixupsTest, SceneAndCueLooksGetRewrittenFragmentsAndKeepTheRest)
{
    add(fixtureWithMode(2), 5);
    Look look;
    Lkel lookElement;
    lookElement.setElement(3);
    look.appendElement(lookElement);
    look.addValueRun(1, 2, 3, BitVector(8, 5));
    look.setFadeTime(150);
    look.setSpreadKind(2);
    look.setSpreadOrder(Look::kSpreadMirrored);
    look.setSpreadRepeat(3);
    look.setSpreadBuddy(4);
    look.appendSequence(LookSequence());
    look.appendFragment(0, 500, contentOn({fixtureKey(1)}));
    look.appendFragment(100, 900, contentOn({modeKey(5, 0), FixOrGroupKey(FixOrGroupKey::kGroup, 2)}));
    look.setDaliElement(7, DaliEl());

    Look expected = look;
    expected.clear();
    expected.appendElement(lookElement);
    expected.addValueRun(1, 2, 3, BitVector(8, 5));
    expected.setFadeTime(150);
    expected.setSpreadKind(2);
    expected.setSpreadOrder(Look::kSpreadMirrored);
    expected.setSpreadRepeat(3);
    expected.setSpreadBuddy(4);
    expected.appendSequence(LookSequence());
    expected.appendFragment(0, 500, contentOn({fixtureKey(1)}));
    expected.appendFragment(100, 900, contentOn({modeKey(5, 2), FixOrGroupKey(FixOrGroupKey::kGroup, 2)}));
    expected.setDaliElement(7, DaliEl());

    Look plain;
    plain.appendFragment(0, 500, contentOn({fixtureKey(5)}));

    for (const quint16 version : {quint16(149), quint16(150)}) {
        SCOPED_TRACE(version);
        const bool rewrites = version <= 149;
        StaticScene scene;
        scene.setLook(look);
        scene.setSceneValue(77);
        const quint32 sceneId = add(scene);
        StaticScene plainScene;
        plainScene.setLook(plain);
        const quint32 plainSceneId = add(plainScene);
        const quint32 plainSequence = sequenceOf(StaticScene::kArrayId, plainSceneId);

        Cuelist cuelist;
        cuelist.cues().emplace_back(1);
        cuelist.cues().back().look() = plain;
        cuelist.cues().emplace_back(2);
        cuelist.cues().back().look() = look;
        cuelist.cues().back().macros().resize(1);
        const quint32 cuelistId = add(cuelist);

        runFixtureKeys(version);

        const auto fixedScene = get<StaticScene>(sceneId);
        EXPECT_TRUE(fixedScene->look() == (rewrites ? expected : look));
        EXPECT_EQ(fixedScene->sceneValue(), 77);
        EXPECT_EQ(sequenceOf(StaticScene::kArrayId, plainSceneId), plainSequence) << "edited without a kind-7 key";

        const auto fixedCues = get<Cuelist>(cuelistId);
        ASSERT_EQ(fixedCues->cues().size(), 2u);
        EXPECT_TRUE(fixedCues->cues()[0] == cuelist.cues()[0]);
        EXPECT_TRUE(fixedCues->cues()[1].look() == (rewrites ? expected : look));
        EXPECT_EQ(fixedCues->cues()[1].number(), 2);
        EXPECT_EQ(fixedCues->cues()[1].macros().size(), 1u);
    }
}

TEST_F(FixtureKeyFixupsTest, TimelineTargetsAreRewrittenWithTheTimelinesChangeSet)
{
    add(fixtureWithMode(2), 5);
    for (const quint16 version : {quint16(149), quint16(150), kCurrentVersion}) {
        SCOPED_TRACE(version);
        m_record = TimelineRepairRecord();
        const bool rewrites = version <= 149;
        const quint32 rewritten = timeline(4, {{fixtureKey(1)}, {modeKey(5, 0), fixtureKey(2)}});
        const quint32 current = timeline(6, {{modeKey(5, 2)}, {FixOrGroupKey(FixOrGroupKey::kGroup, 3)}});
        const quint32 currentSequence = sequenceOf(Timeline::kArrayId, current);

        runFixtureKeys(version);

        const auto fixed = get<Timeline>(rewritten);
        EXPECT_EQ(fixed->element(0).linkedRows, std::set<FixOrGroupKey>{fixtureKey(1)});
        EXPECT_EQ(fixed->element(1).linkedRows,
                  (rewrites ? std::set<FixOrGroupKey>{modeKey(5, 2), fixtureKey(2)}
                            : std::set<FixOrGroupKey>{modeKey(5, 0), fixtureKey(2)}));
        EXPECT_EQ(sequenceOf(Timeline::kArrayId, current), currentSequence);
        if (rewrites) {
            // Only the timeline whose key changed gets a change set: the
            // element's start and end.
            ASSERT_EQ(m_record.changes.size(), 1u);
            EXPECT_EQ(m_record.changes.at(rewritten),
                      (Timeline::ChangeSet{Timeline::timeKey(1000), Timeline::timeKey(2000)}));
        } else {
            EXPECT_TRUE(m_record.changes.empty());
        }
        EXPECT_TRUE(m_record.reports.empty());

        inTransaction([&] {
            Archive::deleteObject(Timeline::kArrayId, Archive::getObject(Timeline::kArrayId, rewritten, m_db), m_db);
            Archive::deleteObject(Timeline::kArrayId, Archive::getObject(Timeline::kArrayId, current, m_db), m_db);
        });
    }
}

// The project being loaded need not be the current database: a rewritten
// element's frames are invalidated in the loading database, and a frame
// array of the same number in the current one is left alone.
TEST_F(FixtureKeyFixupsTest, RewrittenElementsInvalidateFramesOfTheLoadingDatabase)
{
    constexpr qint32 frameArray = 7;
    const Archive::ArrayInfo decoyArrays[] = {
        {FrameArray::kArrayId, Archive::ArrayInfo::kBinaryForm, QStringLiteral("frames"), 0},
        {Archive::kNoArray, 0, QString(), 0}};
    const Archive::DatabaseId decoy = Archive::createDatabase(Archive::FormatInfo(), decoyArrays);
    const Archive::DatabaseId previous = Archive::currentDatabaseId();
    Archive::setCurrentDatabase(decoy);
    struct Restore
    {
        Archive::DatabaseId previous;
        Archive::DatabaseId decoy;
        ~Restore()
        {
            Archive::setCurrentDatabase(previous);
            Archive::closeDatabase(decoy);
        }
    } restore{previous, decoy};
    {
        Archive::Transaction transaction(decoy);
        Archive::ObjectId id = frameArray;
        Archive::createObject(FrameArray::kArrayId, id, Archive::ObjectPtr<FrameArray>::make(FrameArray()), decoy);
        transaction.commit();
    }
    const QUuid decoyUuid = Archive::getObject<FrameArray>(frameArray, decoy)->uuid();

    add(fixtureWithMode(2), 5);
    add(FrameArray(), frameArray);
    const QUuid loadingUuid = get<FrameArray>(frameArray)->uuid();
    Timeline t;
    t.properties().length = 10000;
    Timeline::ChangeSet ignored;
    t.addElement(contentOn({modeKey(5, 0)}), 0, 1000, 0, 0, -1, frameArray, ignored);
    const quint32 timelineId = add(t, 4);

    runFixtureKeys(149);

    EXPECT_EQ(get<Timeline>(timelineId)->element(0).linkedRows, std::set<FixOrGroupKey>{modeKey(5, 2)});
    EXPECT_NE(get<FrameArray>(frameArray)->uuid(), loadingUuid) << "the loading database's frames are stale";
    EXPECT_EQ(Archive::getObject<FrameArray>(frameArray, decoy)->uuid(), decoyUuid);
    ASSERT_EQ(m_record.changes.count(timelineId), 1u);
    EXPECT_TRUE(m_record.changes.at(timelineId).contains(Timeline::frameKey(frameArray, 0)));
}

TEST_F(FixtureKeyFixupsTest, ContentTargetsOfAdditionalOutputsRaiseTheFlagBefore200)
{
    const struct
    {
        quint16 version;
        quint8 instance;
        bool initially;
        bool expected;
    } rows[] = {
        {199, 4, false, true},  {199, 2, false, true},  {199, 7, false, true},   {0, 3, false, true},
        {199, 1, false, false}, {199, 8, false, false}, {199, 15, false, false}, {200, 4, false, false},
        {kCurrentVersion, 4, false, false},
        {kCurrentVersion, 1, true, true}, // the flag is only ever raised here
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "version " << row.version << " instance " << int(row.instance));
        const quint32 id = timeline(Archive::kAnyObject, {{fixtureKey(1)}, {contentTargetKey(3, row.instance)}});
        m_additionalTargets = row.initially;
        runFixtureKeys(row.version);
        EXPECT_EQ(m_additionalTargets, row.expected);
        inTransaction(
            [&] { Archive::deleteObject(Timeline::kArrayId, Archive::getObject(Timeline::kArrayId, id, m_db), m_db); });
    }

    // A content target held by a group, not a timeline element, does not count.
    group({contentTargetKey(3, 4)});
    m_additionalTargets = false;
    runFixtureKeys(199);
    EXPECT_FALSE(m_additionalTargets);
}
