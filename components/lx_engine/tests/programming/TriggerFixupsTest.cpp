#include "components/lx_engine/programming/TriggerFixups.h"

#include "components/lx_engine/interface/InterfacePage.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/PlaybackGroup.h"
#include "components/lx_engine/programming/Trigger.h"
#include "components/lx_engine/programming/TriggerAction.h"
#include "components/lx_engine/programming/TriggerCondition.h"
#include "components/lx_engine/programming/TriggerParameterWord.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <map>
#include <vector>

namespace {

using Kind = TriggerActionData::Kind;
using TriggerParameterWord::byte;

constexpr quint16 kCurrentVersion = 780;

qint32 word(quint8 b0, quint8 b1 = 0, quint8 b2 = 0, quint8 b3 = 0)
{
    return qint32(quint32(b0) | (quint32(b1) << 8) | (quint32(b2) << 16) | (quint32(b3) << 24));
}

TriggerAction action(qint32 kind, const std::map<int, qint32> &parameters, quint8 targetType = RDKey::kNoType)
{
    TriggerAction a;
    a.data().setType(kind);
    for (const auto &[index, value] : parameters)
        a.data().setParameter(index, value);
    a.data().setTarget(RDKey{targetType, 1});
    return a;
}

Trigger trigger(quint32 userNumber, std::vector<qint32> conditions = {}, std::vector<qint32> actions = {})
{
    Trigger t;
    t.setUserId(UserObjectId(userNumber, QString()));
    t.setConditionNumbers(conditions);
    t.setActionNumbers(actions);
    return t;
}

class TriggerFixupsTest : public FixupTestDatabase
{
protected:
    // Runs the two trigger steps as the pass does, in one transaction.
    void runTriggerSteps(quint16 version)
    {
        inTransaction([&] {
            fixupTriggers(version, m_db, m_triggerNumbers, m_customDaliCommands);
            fixupTriggerActions(version, m_db, m_triggerNumbers, m_additionalTargets, m_customDaliCommands, m_legacy);
        });
    }

    LegacyStreamedData m_legacy;
    TriggerNumbersByUserNumber m_triggerNumbers;
    bool m_additionalTargets = false;
    bool m_customDaliCommands = false;
};

} // namespace

TEST_F(TriggerFixupsTest, PageAndCompositionReferencesResolveBelowTheirGates)
{
    InterfacePage page; // a page's user number is 0 until it is set up
    const quint32 pageId = add(page);
    Composition composition;
    composition.setNumber(12);
    composition.setController(4);
    const quint32 compositionId = add(composition);
    const quint32 pageAction = add(action(Kind::kSetTouchPage, {{0, 99}}));
    const quint32 compositionAction = add(action(Kind::kTransitionTarget, {{0, 99}}));
    const quint32 danglingAction = add(action(Kind::kTransitionTarget, {{0, 99}}));
    m_legacy.pageReferences[pageAction] = qint32(pageId);
    m_legacy.pageReferences[danglingAction] = 40;
    m_legacy.compositionReferences[compositionAction] = qint32(compositionId);
    m_legacy.compositionReferences[danglingAction] = -1;
    m_legacy.compositionReferences[4000] = qint32(compositionId); // no such action

    const struct
    {
        quint16 version;
        qint32 pageP1;
        qint32 compositionP1;
        qint32 compositionController;
    } cases[] = {
        {83, 99, 12, 4},
        {84, 99, 99, -2},
        {58, 0, 12, 4},
        {59, 99, 12, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        inTransaction([&] {
            for (const quint32 id : {pageAction, compositionAction}) {
                auto edited = Archive::editObject<TriggerAction>(id, m_db);
                edited->data().setParameter(0, 99);
                edited->data().setController(-2);
            }
        });
        inTransaction([&] {
            fixupInterfacePageActions(c.version, m_db, m_legacy);
            fixupCompositionActions(c.version, m_db, m_legacy);
        });
        EXPECT_EQ(get<TriggerAction>(pageAction)->data().parameter(0), c.pageP1);
        EXPECT_EQ(get<TriggerAction>(compositionAction)->data().parameter(0), c.compositionP1);
        EXPECT_EQ(get<TriggerAction>(compositionAction)->data().controller(), c.compositionController);
        EXPECT_EQ(get<TriggerAction>(danglingAction)->data().parameter(0), 99);
    }
}

TEST_F(TriggerFixupsTest, TriggerNumbersMapUserNumbersAndEnqueueActionsFollowThem)
{
    const quint32 first = add(trigger(5));
    const quint32 later = add(trigger(5));
    const quint32 other = add(trigger(0x10007)); // only the low 16 bits name it
    const quint32 enqueue = add(action(Kind::kEnqueueTrigger, {{0, -1}}));
    const quint32 unresolved = add(action(Kind::kEnqueueTrigger, {{0, -1}}));
    const quint32 unreferenced = add(action(Kind::kEnqueueTrigger, {{0, 33}}));
    m_legacy.legacyTriggerReferences[enqueue] = 5;
    m_legacy.legacyTriggerReferences[unresolved] = 6;

    runTriggerSteps(532);
    EXPECT_EQ(m_triggerNumbers, (TriggerNumbersByUserNumber{{5, later}, {7, other}}));
    EXPECT_NE(first, later);
    EXPECT_EQ(get<TriggerAction>(enqueue)->data().parameter(0), qint32(later));
    EXPECT_EQ(get<TriggerAction>(unresolved)->data().parameter(0), -1);
    EXPECT_EQ(get<TriggerAction>(unreferenced)->data().parameter(0), 33);

    // From 533 on the actions name triggers by number already.
    inTransaction([&] { Archive::editObject<TriggerAction>(enqueue, m_db)->data().setParameter(0, -1); });
    m_triggerNumbers.clear();
    runTriggerSteps(533);
    EXPECT_TRUE(m_triggerNumbers.empty());
    EXPECT_EQ(get<TriggerAction>(enqueue)->data().parameter(0), -1);
}

TEST_F(TriggerFixupsTest, OldTriggerListsAreRepairedBelow154)
{
    for (const quint16 version : {quint16(153), quint16(154)}) {
        SCOPED_TRACE(version);
        const quint32 owner = add(trigger(1));
        const quint32 stranger = add(trigger(2));
        TriggerCondition condition;
        condition.setTriggerNumber(qint32(stranger));
        const quint32 conditionId = add(condition);
        TriggerAction kept = action(Kind::kReleaseAll, {});
        kept.setTriggerNumber(qint32(owner));
        const quint32 actionId = add(kept);
        inTransaction([&] {
            auto edited = Archive::editObject<Trigger>(owner, m_db);
            edited->setConditionNumbers({qint32(conditionId)});
            edited->setActionNumbers({777, qint32(actionId), -3});
        });
        const auto before = get<Trigger>(owner);

        runTriggerSteps(version);
        if (version == 153) {
            EXPECT_EQ(get<TriggerCondition>(conditionId)->triggerNumber(), qint32(owner));
            EXPECT_EQ(get<Trigger>(owner)->actionNumbers(), std::vector<qint32>{qint32(actionId)});
            EXPECT_EQ(get<Trigger>(owner)->conditionNumbers(), std::vector<qint32>{qint32(conditionId)});
        } else {
            EXPECT_EQ(get<TriggerCondition>(conditionId)->triggerNumber(), qint32(stranger));
            EXPECT_EQ(get<Trigger>(owner).get(), before.get()) << "not edited";
        }
    }
}

TEST_F(TriggerFixupsTest, DaliInputTriggersOfOldStreamsRaiseTheDaliCommandFlag)
{
    Trigger dali = trigger(1);
    dali.data().setType(16);
    dali.data().setParameter(1, word(4));
    add(dali);
    for (const auto &[version, expected] : std::vector<std::pair<quint16, bool>>{{156, false}, {155, true}}) {
        SCOPED_TRACE(version);
        m_customDaliCommands = false;
        runTriggerSteps(version);
        EXPECT_EQ(m_customDaliCommands, expected);
    }
}

// Parameter rules of the action kinds, each at both edges of its gate.
TEST_F(TriggerFixupsTest, ActionParametersAreRepairedKindByKind)
{
    struct Case
    {
        const char *name;
        quint16 version;
        TriggerAction action;
        std::map<int, qint32> expected; // parameters after the step; empty: not edited
        bool additionalTargets = false;
        bool customDaliCommands = false;
    };
    const Case cases[] = {
        {"scene filter 0x0C gets bit 1 and a single scope", kCurrentVersion,
         action(Kind::kStartScene, {{3, 0x0C}, {4, -1}}), {{3, 0x12}}},
        {"timeline filter 0 gets bit 0", kCurrentVersion, action(Kind::kStartTimeline, {{3, 0x00}, {4, -1}}),
         {{3, 0x01}}},
        {"valid filter left alone", kCurrentVersion, action(Kind::kStartTimeline, {{3, 0x0A}, {4, -1}}), {}},
        {"filter bits above the byte kept", kCurrentVersion,
         action(Kind::kStartTimeline, {{3, word(0x1D, 0x7F)}, {4, -1}}), {{3, word(0x11, 0x7F)}}},
        {"group of a missing playback group cleared", kCurrentVersion,
         action(Kind::kStartTimeline, {{3, 0x01}, {4, 9}}), {{4, -1}}},
        {"hostile negative group cleared", kCurrentVersion, action(Kind::kStartScene, {{3, 0x02}, {4, -7}}),
         {{4, -1}}},
        {"intensity on target 3, v199", 199, action(Kind::kMasterIntensity, {{0, 4}, {1, 3}}), {}, true},
        {"intensity on target 3, v200", 200, action(Kind::kMasterIntensity, {{0, 4}, {1, 3}}), {}},
        {"intensity of another scope", 199, action(Kind::kDecreaseIntensity, {{0, 3}, {1, 3}}), {}},
        {"intensity on target 8", 199, action(Kind::kIncreaseIntensity, {{0, 4}, {1, 8}}), {}},
        {"RGB on target 7", 199, action(Kind::kClearRgb, {{4, word(0, 0, 4)}, {1, 7}}), {}, true},
        {"blur on target 2", 199, action(Kind::kSetContentTargetBlur, {{1, 2}}), {}, true},
        {"DALI set 3, v155", 155, action(Kind::kSendDaliCommand, {{0, word(0, 0, 0, 3)}}), {}, false, true},
        {"DALI set 4, v156", 156, action(Kind::kSendDaliCommand, {{0, word(0, 0, 0, 4)}}), {}},
        {"DALI query 10 broadcast, v264", 264, action(Kind::kSendDaliCommand, {{0, word(0, 0, 0, 10)}, {1, 255}}),
         {{1, 0}}},
        {"DALI query 10 broadcast, v265", 265, action(Kind::kSendDaliCommand, {{0, word(0, 0, 0, 10)}, {1, 255}}),
         {}},
        {"DALI set 2 command 40, v708", 708,
         action(Kind::kSendDaliCommand, {{0, word(0, 0, 0, 2)}, {1, word(5, 0, 40)}}), {{1, word(255, 0, 40)}}},
        {"DALI set 2 command 20, v708", 708,
         action(Kind::kSendDaliCommand, {{0, word(0, 0, 0, 2)}, {1, word(5, 0, 20)}}), {}},
        {"DALI set 2 command 40, v709", 709,
         action(Kind::kSendDaliCommand, {{0, word(0, 0, 0, 2)}, {1, word(5, 0, 40)}}), {}},
        {"touch variable on a non-QIV device, v655", 655,
         action(Kind::kSetTouchControlState, {{0, word(1, 0, 3, 0)}}, 101), {{0, word(1, 0, 0xFF, 0xFF)}}},
        {"touch variable on a non-QIV device, v665", 665,
         action(Kind::kSetTouchControlState, {{0, word(1, 0, 3, 0)}}, 101), {}},
        {"touch variable on a non-QIV device, v686", 686, action(Kind::kSetTouchPage, {{2, 6}}, 101),
         {{2, word(0xFF, 0xFF)}}},
        {"touch variable on a non-QIV device, v687", 687, action(Kind::kSetTouchPage, {{2, 6}}, 101), {}},
        {"touch variable on a QIV station, v600", 600, action(Kind::kSetTouchPage, {{2, 6}}, 117), {}},
        {"other kinds untouched", 100, action(Kind::kReleaseAll, {{1, 0x0C}}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const quint32 id = add(c.action);
        const auto before = get<TriggerAction>(id);
        m_additionalTargets = false;
        m_customDaliCommands = false;
        inTransaction([&] {
            fixupTriggerActions(c.version, m_db, m_triggerNumbers, m_additionalTargets, m_customDaliCommands,
                                m_legacy);
        });
        const auto after = get<TriggerAction>(id);
        if (c.expected.empty()) {
            EXPECT_EQ(after.get(), before.get()) << "not edited";
        } else {
            std::array<qint32, TriggerActionData::kParameterCount> expected = before->data().parameters();
            for (const auto &[index, value] : c.expected)
                expected[std::size_t(index)] = value;
            EXPECT_EQ(after->data().parameters(), expected);
        }
        EXPECT_EQ(m_additionalTargets, c.additionalTargets);
        EXPECT_EQ(m_customDaliCommands, c.customDaliCommands);
        inTransaction([&] { Archive::deleteObject(TriggerAction::kArrayId, after, m_db); });
    }
}

TEST_F(TriggerFixupsTest, ReleaseGroupOfAnExistingPlaybackGroupIsKept)
{
    PlaybackGroup group;
    group.setNumber(1);
    const quint32 groupId = add(group);
    const quint32 kept = add(action(Kind::kStartScene, {{3, 0x02}, {4, qint32(groupId)}}));
    const quint32 cleared = add(action(Kind::kStartScene, {{3, 0x02}, {4, qint32(groupId) + 1}}));
    runTriggerSteps(kCurrentVersion);
    EXPECT_EQ(get<TriggerAction>(kept)->data().parameter(4), qint32(groupId));
    EXPECT_EQ(get<TriggerAction>(cleared)->data().parameter(4), -1);
}

// Every touch device kind: the cleared variable is the one the action reads.
TEST_F(TriggerFixupsTest, TouchDeviceVariablesAreClearedWhereTheyAreRead)
{
    for (const qint32 kind : {31, 32, 33, 34, 35, 36, 37, 53}) {
        SCOPED_TRACE(kind);
        TriggerAction a = action(kind, {{0, word(1, 2, 3, 4)}, {1, word(1, 2, 3, 4)}, {2, word(1, 2, 3, 4)},
                                        {3, word(1, 2, 3, 4)}},
                                 110);
        ASSERT_NE(a.data().deviceNumberVariable(), std::optional<quint16>(TriggerActionData::kNoVariable));
        const quint32 id = add(a);
        inTransaction([&] {
            fixupTriggerActions(622, m_db, m_triggerNumbers, m_additionalTargets, m_customDaliCommands, m_legacy);
        });
        const auto after = get<TriggerAction>(id);
        EXPECT_EQ(after->data().deviceNumberVariable(), std::optional<quint16>(TriggerActionData::kNoVariable));
        int changedWords = 0;
        for (int i = 0; i < TriggerActionData::kParameterCount; ++i)
            changedWords += after->data().parameter(i) != a.data().parameter(i) ? 1 : 0;
        EXPECT_EQ(changedWords, 1);
    }
}

// Running the steps a second time changes nothing more.
TEST_F(TriggerFixupsTest, SecondRunChangesNothing)
{
    add(trigger(5));
    const quint32 scene = add(action(Kind::kStartScene, {{3, 0x0C}, {4, 9}}));
    const quint32 dali = add(action(Kind::kSendDaliCommand, {{0, word(0, 0, 0, 2)}, {1, word(5, 0, 40)}}));
    runTriggerSteps(500);
    const auto first = get<TriggerAction>(scene);
    const auto second = get<TriggerAction>(dali);
    ASSERT_EQ(first->data().parameter(3), 0x12);
    runTriggerSteps(500);
    EXPECT_EQ(get<TriggerAction>(scene).get(), first.get());
    EXPECT_EQ(get<TriggerAction>(dali).get(), second.get());
}

// The steps share one load transaction: a later step works on what an
// earlier one left, not on the stored action.
TEST_F(TriggerFixupsTest, ActionRepairsKeepWhatEarlierStepsSet)
{
    const quint32 pageId = add(InterfacePage());
    const quint32 id = add(action(Kind::kSetTouchPage, {{0, 99}, {2, 6}}, 101));
    m_legacy.pageReferences[id] = qint32(pageId);
    inTransaction([&] {
        fixupInterfacePageActions(58, m_db, m_legacy);
        fixupTriggerActions(58, m_db, m_triggerNumbers, m_additionalTargets, m_customDaliCommands, m_legacy);
    });
    const auto after = get<TriggerAction>(id);
    EXPECT_EQ(after->data().parameter(0), 0);
    EXPECT_EQ(after->data().parameter(2), word(0xFF, 0xFF));
}
