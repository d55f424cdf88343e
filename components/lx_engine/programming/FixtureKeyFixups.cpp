#include "components/lx_engine/programming/FixtureKeyFixups.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModelKey.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Look.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

// Stored versions below which each repair applies.
constexpr quint16 kGroupFixupsBefore = 622;
constexpr quint16 kRenumberedModesBefore = 273;
constexpr quint16 kStaleModeBytesBefore = 150; // 149 and older
constexpr quint16 kAdditionalTargetsBefore = 200;

// Instances of a content target (kind 13, byte 3) that are the additional
// outputs of a controller.
constexpr quint8 kFirstAdditionalTarget = 2;
constexpr quint8 kLastAdditionalTarget = 7;
constexpr quint8 kContentTargetKind = 13;

// {7, number, mode byte, 0...} of the fixture as the edit context sees it;
// mode byte 255 when it is gone. Other kinds are answered as they are.
FixOrGroupKey currentFixtureKey(const FixOrGroupKey &key, Archive::DatabaseId databaseId)
{
    if (key.kind() != FixOrGroupKey::kFixtureSecondForm)
        return key;
    const auto fixture = Archive::getObjectInContext<Fixture>(key.number(), databaseId);
    const quint8 mode = fixture ? fixture->daliColourKind() : Fixture::kNotDali;
    return FixOrGroupKey::fixtureSecondForm(key.number(), mode);
}

// The fixture `number` exists in the committed view and has no mode byte.
bool isCommittedPlainFixture(quint16 number, Archive::DatabaseId databaseId)
{
    const auto fixture = Archive::getObject<Fixture>(number, databaseId);
    return fixture && fixture->daliColourKind() == Fixture::kNotDali;
}

// `look` with the target sets of its fragments rebuilt, kind-7 keys
// rewritten; nothing when no fragment holds a kind-7 key (the look then needs
// no change).
std::optional<Look> withCurrentFixtureKeys(const Look &look, Archive::DatabaseId databaseId)
{
    bool holdsFixtureKeys = false;
    std::vector<LookFragment> fragments;
    fragments.reserve(look.fragments().size());
    for (const LookFragment &fragment : look.fragments()) {
        TimelineEl content = fragment.content();
        content.linkedRows.clear();
        for (const FixOrGroupKey &key : fragment.content().linkedRows) {
            holdsFixtureKeys = holdsFixtureKeys || key.kind() == FixOrGroupKey::kFixtureSecondForm;
            content.linkedRows.insert(currentFixtureKey(key, databaseId));
        }
        fragments.emplace_back(fragment.start(), fragment.end(), content);
    }
    if (!holdsFixtureKeys)
        return std::nullopt;

    // Look offers no way to replace its fragments alone: rebuild it member
    // by member, the fragments from the converted list.
    Look converted;
    converted.elements() = look.elements();
    for (const auto &[firstKey, seconds] : look.valueTable())
        for (const auto &[secondKey, runs] : seconds)
            for (const Look::ValueRun &run : runs)
                converted.addValueRun(firstKey, secondKey, run.value, run.elements);
    converted.setFadeTime(look.fadeTime());
    converted.setSpreadKind(look.spreadKind());
    converted.setSpreadOrder(look.spreadOrder());
    converted.setSpreadRepeat(look.spreadRepeat());
    converted.setSpreadBuddy(look.spreadBuddy());
    for (const LookSequence &sequence : look.sequences())
        converted.appendSequence(sequence);
    for (const LookFragment &fragment : fragments)
        converted.appendFragment(fragment.start(), fragment.end(), fragment.content());
    converted.setDaliElements(look.daliElements());
    return converted;
}

void rewriteGroupKeys(Archive::DatabaseId databaseId)
{
    Archive::ArrayIterator<Group> groups = Archive::arrayIterator(Group::kArrayId, databaseId);
    while (groups.next()) {
        const Archive::ObjectId number = groups.current()->objectId();
        for (const FixOrGroupKey &key : groups->keys()) {
            const FixOrGroupKey rewritten = currentFixtureKey(key, databaseId);
            if (rewritten == key)
                continue;
            // The edited copy may already differ from the committed list
            // (earlier rewrites, earlier steps): the key is found by value.
            auto group = Archive::editObject<Group>(number, databaseId);
            if (!group)
                continue;
            const int position = group->removeKey(key);
            if (position >= 0)
                group->insertKey(rewritten, position);
        }
    }
}

void rewriteSceneKeys(Archive::DatabaseId databaseId)
{
    Archive::ArrayIterator<StaticScene> scenes = Archive::arrayIterator(StaticScene::kArrayId, databaseId);
    while (scenes.next()) {
        std::optional<Look> converted = withCurrentFixtureKeys(scenes->look(), databaseId);
        if (!converted)
            continue;
        if (auto scene = Archive::editObject<StaticScene>(scenes.current()->objectId(), databaseId))
            scene->setLook(*converted);
    }
}

void rewriteCueKeys(Archive::DatabaseId databaseId)
{
    Archive::ArrayIterator<Cuelist> cuelists = Archive::arrayIterator(Cuelist::kArrayId, databaseId);
    while (cuelists.next()) {
        const Archive::ObjectId number = cuelists.current()->objectId();
        const Cuelist::Cues &cues = cuelists->cues();
        for (std::size_t i = 0; i < cues.size(); ++i) {
            std::optional<Look> converted = withCurrentFixtureKeys(cues[i].look(), databaseId);
            if (!converted)
                continue;
            auto cuelist = Archive::editObject<Cuelist>(number, databaseId);
            // The look is every field a cue's look has; number and macros
            // stay.
            if (cuelist && i < cuelist->cues().size())
                cuelist->cues()[i].look() = std::move(*converted);
        }
    }
}

void repairTimelineKeys(quint16 storedVersion, Archive::DatabaseId databaseId,
                        std::map<quint32, Timeline::ChangeSet> &changes, bool &additionalTargets)
{
    const bool checkTargets = storedVersion < kAdditionalTargetsBefore;
    const bool rewrite = storedVersion < kStaleModeBytesBefore;
    Archive::ArrayIterator<Timeline> timelines = Archive::arrayIterator(Timeline::kArrayId, databaseId);
    while (timelines.next()) {
        const quint32 number = timelines.current()->objectId();
        const Timeline &committed = *timelines;
        // Every element in use, by ascending id. A loaded timeline numbers
        // its elements 0 to count - 1, so this is exactly those ids.
        const int highestId = committed.elements().highestId();
        for (qint32 id = 0; id <= highestId; ++id) {
            if (!committed.hasElement(id))
                continue;
            // A copy: the walk must not see the keys it rewrites.
            const std::set<FixOrGroupKey> keys = committed.element(id).linkedRows;
            for (const FixOrGroupKey &key : keys) {
                if (checkTargets && key.kind() == kContentTargetKind && key.byte(3) >= kFirstAdditionalTarget
                    && key.byte(3) <= kLastAdditionalTarget)
                    additionalTargets = true;
                if (!rewrite)
                    continue;
                const FixOrGroupKey rewritten = currentFixtureKey(key, databaseId);
                if (rewritten == key)
                    continue;
                auto timeline = Archive::editObject<Timeline>(number, databaseId);
                if (!timeline || !timeline->hasElement(id))
                    continue;
                Timeline::ChangeSet &changeSet = changes[number];
                timeline->unlinkElementRow(id, key, changeSet, databaseId);
                timeline->linkElementRow(id, rewritten, changeSet, databaseId);
            }
        }
    }
}

} // namespace

void fixupGroup(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (storedVersion >= kGroupFixupsBefore)
        return;
    Archive::ArrayIterator<Group> groups = Archive::arrayIterator(Group::kArrayId, databaseId);
    while (groups.next()) {
        const Group &group = *groups;
        const Archive::ObjectId number = groups.current()->objectId();
        if (group.isModelGroup()) {
            FixtureModelKey renumbered;
            if (storedVersion < kRenumberedModesBefore
                && FixtureModelKey::renumberedModeKey(*group.dynamicContents(), renumbered)) {
                if (auto edited = Archive::editObject<Group>(number, databaseId))
                    edited->setFixtureModel(renumbered);
            }
        } else if (group.isUserGroup()) {
            // A plain fixture key stays only for a fixture without a mode byte.
            const auto stale = [databaseId](const FixOrGroupKey &key) {
                return key.kind() == FixOrGroupKey::kFixture && !isCommittedPlainFixture(key.number(), databaseId);
            };
            if (std::none_of(group.keys().begin(), group.keys().end(), stale))
                continue;
            if (auto edited = Archive::editObject<Group>(number, databaseId))
                edited->removeKeysIf(stale);
        }
    }
}

void fixupFixtureKeys(quint16 storedVersion, Archive::DatabaseId databaseId, TimelineRepairRecord &repairRecord,
                      bool &additionalTargets)
{
    if (storedVersion < kStaleModeBytesBefore) {
        rewriteGroupKeys(databaseId);
        rewriteSceneKeys(databaseId);
        rewriteCueKeys(databaseId);
    }
    // Nothing of the timeline walk applies from 200 on.
    if (storedVersion < kAdditionalTargetsBefore)
        repairTimelineKeys(storedVersion, databaseId, repairRecord.changes, additionalTargets);
}
