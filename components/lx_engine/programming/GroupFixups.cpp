#include "components/lx_engine/programming/GroupFixups.h"

#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/ObjectFolder.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/ObjectTag.h"

#include <QtCore/QCoreApplication>

#include <set>
#include <vector>

namespace {

// Format versions below which the steps act.
constexpr quint16 kRootRecordingFolderVersion = 541;
constexpr quint16 kDanglingItemsVersion = 391;
constexpr quint16 kGroupThreeKeyVersion = 38;
constexpr quint16 kModelGroupsVersion = 300;
constexpr quint16 kGroupThreeKeyAgainVersion = 307;

// Root folder of the DMX recordings, and the old reserved group it replaced.
constexpr Archive::ObjectId kRecordingFolder = 3;
constexpr quint32 kOldModelGroup = 3;
constexpr FixOrGroupKey kOldModelGroupKey{FixOrGroupKey::kGroup, quint16(kOldModelGroup)};

void removeKeyFromGroup(quint32 groupNumber, const FixOrGroupKey &key, Archive::DatabaseId databaseId)
{
    const Archive::ConstObjectPtr<Group> group = Archive::getObjectInContext<Group>(groupNumber, databaseId);
    if (!group || !group->contains(key))
        return;
    Archive::editObject<Group>(groupNumber, databaseId)->removeKey(key);
}

// --- Folders ---------------------------------------------------------

// Removes the DMX-recording items of folder `top` and of every folder below
// it; each folder is visited once.
void dropRecordingItems(qint32 top, Archive::DatabaseId databaseId)
{
    std::set<qint32> visited;
    std::vector<qint32> pending{top};
    while (!pending.empty()) {
        const qint32 number = pending.back();
        pending.pop_back();
        if (!visited.insert(number).second || number < 0)
            continue;
        const Archive::ConstObjectPtr<ObjectFolder> folder =
            Archive::getObjectInContext<ObjectFolder>(Archive::ObjectId(number), databaseId);
        if (!folder)
            continue;
        std::vector<Archive::ObjectTag> recordings;
        for (const Archive::ObjectTag &item : folder->members()) {
            if (item.arrayId() == qint32(DmxRecording::kArrayId))
                recordings.push_back(item);
        }
        if (!recordings.empty()) {
            Archive::ObjectPtr<ObjectFolder> edited = Archive::editObject<ObjectFolder>(Archive::ObjectId(number), databaseId);
            for (const Archive::ObjectTag &item : recordings)
                edited->removeMember(item);
        }
        for (qint32 child : folder->children())
            pending.push_back(child);
    }
}

void makeRecordingFolderARoot(Archive::DatabaseId databaseId)
{
    const Archive::ConstObjectPtr<ObjectFolder> folder =
        Archive::getObjectInContext<ObjectFolder>(kRecordingFolder, databaseId);
    if (!folder || folder->parent() == ObjectFolder::kNoParent)
        return;

    // What the user kept in folder 3 lives on in a copy at its old place.
    auto copy = Archive::ObjectPtr<ObjectFolder>::make(*folder);
    Archive::ObjectId copyNumber = Archive::kAnyObject;
    Archive::createObject(ObjectFolder::kArrayId, copyNumber, copy, databaseId);
    const qint32 copyFolder = qint32(copyNumber);

    if (folder->parent() >= 0) {
        if (Archive::ObjectPtr<ObjectFolder> parent =
                Archive::editObject<ObjectFolder>(Archive::ObjectId(folder->parent()), databaseId)) {
            parent->removeChildFolder(qint32(kRecordingFolder));
            parent->insertChildFolder(copyFolder, -1);
        }
    }
    for (qint32 child : folder->children()) {
        if (child < 0 || Archive::ObjectId(child) == kRecordingFolder)
            continue;
        if (Archive::ObjectPtr<ObjectFolder> edited = Archive::editObject<ObjectFolder>(Archive::ObjectId(child), databaseId))
            edited->setParent(copyFolder);
    }
    dropRecordingItems(copyFolder, databaseId);

    Archive::ObjectPtr<ObjectFolder> root = Archive::editObject<ObjectFolder>(kRecordingFolder, databaseId);
    root->setParent(ObjectFolder::kNoParent);
    root->clearContents();
    root->setName(QString());
    Archive::ArrayIterator<DmxRecording> recordings = Archive::arrayIterator(DmxRecording::kArrayId, databaseId);
    while (recordings.next())
        root->insertMember(Archive::ObjectTag(0, qint32(DmxRecording::kArrayId), qint32(recordings->objectId())), -1);
}

bool existsInDatabase(const Archive::ObjectTag &item, Archive::DatabaseId databaseId)
{
    if (item.arrayId() < 0 || item.objectNumber() < 0
        || !Archive::findArray(Archive::ArrayId(item.arrayId()), databaseId))
        return false;
    return bool(Archive::getObject(Archive::ArrayId(item.arrayId()), Archive::ObjectId(item.objectNumber()), databaseId));
}

void dropDanglingItems(Archive::DatabaseId databaseId)
{
    Archive::ArrayIterator<ObjectFolder> folders = Archive::arrayIteratorInContext(ObjectFolder::kArrayId, databaseId);
    while (folders.next()) {
        std::vector<Archive::ObjectTag> dangling;
        for (const Archive::ObjectTag &item : folders->members()) {
            if (!existsInDatabase(item, databaseId))
                dangling.push_back(item);
        }
        if (dangling.empty())
            continue;
        Archive::ObjectPtr<ObjectFolder> folder = Archive::editObject<ObjectFolder>(folders->objectId(), databaseId);
        for (const Archive::ObjectTag &item : dangling)
            folder->removeMember(item);
    }
}

// --- Groups ----------------------------------------------------------

QString modelGroupName(const FixtureModel &model)
{
    QString name = QCoreApplication::translate("GroupFixups", "All %1").arg(model.spec().name);
    if (model.spec().legacy)
        name += FixtureModelSpec::legacySuffix();
    return name;
}

void createModelGroups(Archive::DatabaseId databaseId, const FixturesByModel &fixturesByModel)
{
    if (fixturesByModel.empty())
        return;
    Archive::ObjectPtr<Group> allFixtures = Archive::editObject<Group>(Group::kAllFixtures, databaseId);
    for (const auto &[modelNumber, fixtures] : fixturesByModel) {
        if (modelNumber < 0)
            continue;
        const Archive::ConstObjectPtr<FixtureModel> model =
            Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(modelNumber), databaseId);
        if (!model)
            continue; // nothing to name the group after, nor a key to give it
        auto group = Archive::ObjectPtr<Group>::make();
        group->setFixtureModel(model->spec().key);
        group->setName(modelGroupName(*model));
        for (const auto &[userNumber, key] : fixtures)
            group->insertKey(key);
        Archive::ObjectId number = Archive::kAnyObject;
        Archive::createObject(Group::kArrayId, number, group, databaseId);
        if (allFixtures)
            allFixtures->insertKey(FixOrGroupKey(FixOrGroupKey::kGroup, quint16(number)));
    }
}

} // namespace

void fixupObjectFolders(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (storedVersion < kRootRecordingFolderVersion)
        makeRecordingFolderARoot(databaseId);
    if (storedVersion < kDanglingItemsVersion)
        dropDanglingItems(databaseId);
}

void fixupFixtureModelGroups(quint16 storedVersion, Archive::DatabaseId databaseId,
                             const FixturesByModel &fixturesByModel)
{
    if (storedVersion < kGroupThreeKeyVersion)
        removeKeyFromGroup(Group::kAllGroups, kOldModelGroupKey, databaseId);
    if (storedVersion < kModelGroupsVersion) {
        if (const auto oldGroup = Archive::getObjectInContext(Group::kArrayId, kOldModelGroup, databaseId))
            Archive::deleteObject(Group::kArrayId, oldGroup, databaseId);
        createModelGroups(databaseId, fixturesByModel);
    }
    if (storedVersion < kGroupThreeKeyAgainVersion && !Archive::getObjectInContext(Group::kArrayId, kOldModelGroup, databaseId))
        removeKeyFromGroup(Group::kAllGroups, kOldModelGroupKey, databaseId);
}
