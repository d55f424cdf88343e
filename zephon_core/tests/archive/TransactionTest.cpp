#include "FakeFixture.h"
#include "TestDatabase.h"
#include "WorkerThread.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/ChangeSnapshot.h"
#include "zephon_core/archive/EditRecord.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace Archive;

namespace {

int codeOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const archive_exception &e) {
        return e.code();
    }
    return -1;
}

ObjectId add(ArrayId arrayId, const QString &name, ObjectId id = kAnyObject)
{
    Transaction transaction;
    createObject(arrayId, id, ObjectPtr<FakeFixture>::make(name));
    transaction.commit();
    return id;
}

void rename(ObjectId id, const QString &name)
{
    Transaction transaction;
    editObject<FakeFixture>(id)->setName(name);
    transaction.commit();
}

QString nameOf(ObjectId id)
{
    const ConstObjectPtr<FakeFixture> fixture = getObject<FakeFixture>(id);
    return fixture ? fixture->name() : QStringLiteral("<none>");
}

} // namespace

TEST(Transaction, RefusesNestingAndChangesOutsideOne)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    const struct
    {
        const char *name;
        std::function<void()> call;
        int code;
    } cases[] = {
        {"create", [] { ObjectId id = kAnyObject; createObject(kFixtures, id, ObjectPtr<FakeFixture>::make()); }, 14},
        {"edit", [] { editObject(kFixtures, 0); }, 14},
        {"delete", [] { deleteObject(kFixtures, getObject(kFixtures, 0)); }, 14},
        {"restore", [] { restoreObject(kFixtures, getObject(kFixtures, 0), 0); }, 14},
        {"commit", [&db] { db.database().commitContext(); }, 14},
        {"second begin", [] { Transaction outer; Transaction inner; }, 13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf(c.call), c.code);
        EXPECT_FALSE(inTransaction());
    }
    db.database().rollbackContext(); // nothing open: nothing happens
}

TEST(Transaction, EmptyCommitDeliversAndMarksNothing)
{
    TestDatabase db;
    ArrayTransponder transponder(kFixtures);
    QSignalSpy delivered(&transponder, &ArrayTransponder::arrayChanged);
    QSignalSpy autosave(&db.database(), &Database::requestAutoSaveTimer);

    Transaction transaction;
    EXPECT_TRUE(inTransaction());
    transaction.commit();
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(delivered.count(), 0);
    EXPECT_EQ(autosave.count(), 0);
    EXPECT_FALSE(db.database().isModified());
}

TEST(Transaction, OnlyPersistentArraysMarkTheDatabaseModified)
{
    TestDatabase db;
    ArrayTransponder scratch(kScratch);
    QSignalSpy scratchDelivered(&scratch, &ArrayTransponder::arrayChanged);
    QSignalSpy autosave(&db.database(), &Database::requestAutoSaveTimer);

    const ObjectId transientId = add(kScratch, QStringLiteral("t"));
    EXPECT_EQ(scratchDelivered.count(), 1);
    EXPECT_FALSE(db.database().isModified());
    EXPECT_EQ(autosave.count(), 0);
    EXPECT_FALSE(findArray(kScratch)->isMarkedForSaving(transientId));

    const ObjectId id = add(kFixtures, QStringLiteral("p"), 6);
    EXPECT_TRUE(db.database().isModified());
    EXPECT_EQ(autosave.count(), 1);
    EXPECT_TRUE(findArray(kFixtures)->isMarkedForSaving(id));
    EXPECT_FALSE(findArray(kFixtures)->isMarkedForSaving(5));
}

TEST(Transaction, SequenceNumbersCountChangesAndAdditions)
{
    TestDatabase db;
    const ObjectId id = add(kFixtures, QStringLiteral("a"), 2);
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(getObject(kFixtures, id).sequenceNumber(), 0x01000001u);
    EXPECT_LE(getObject(kFixtures, id).stamp(), now);
    EXPECT_GE(getObject(kFixtures, id).stamp() + 5, now);

    rename(id, QStringLiteral("b"));
    EXPECT_EQ(getObject(kFixtures, id).sequenceNumber(), 0x01000002u);

    {
        Transaction transaction;
        deleteObject(kFixtures, getObject(kFixtures, id));
        transaction.commit();
    }
    EXPECT_FALSE(getObject(kFixtures, id));
    EXPECT_EQ(getObject(kFixtures, id).sequenceNumber(), 0x01000003u); // kept for a later add or restore
    EXPECT_EQ(objectCount(kFixtures), 0u);

    add(kFixtures, QStringLiteral("c"), id);
    const ConstObjectPtr<ObjectBase> second = getObject(kFixtures, id);
    EXPECT_EQ(second.sequenceNumber(), 0x02000004u);
    {
        Transaction transaction;
        deleteObject(kFixtures, second);
        transaction.commit();
    }
    {
        Transaction transaction;
        restoreObject(kFixtures, second, second.sequenceNumber());
        transaction.commit();
    }
    EXPECT_EQ(nameOf(id), QStringLiteral("c"));
    EXPECT_EQ(getObject(kFixtures, id).sequenceNumber(), 0x02000006u); // the object's value + 2
    EXPECT_EQ(objectCount(kFixtures), 1u);
}

TEST(Transaction, EditingWorksOnOnePrivateCopy)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    const ConstObjectPtr<ObjectBase> before = getObject(kFixtures, 0);

    Transaction transaction;
    const ObjectPtr<FakeFixture> copy = editObject<FakeFixture>(0);
    copy->setName(QStringLiteral("b"));
    EXPECT_EQ(editObject<FakeFixture>(0).get(), copy.get());
    EXPECT_NE(copy.get(), ConstObjectPtr<FakeFixture>(before).get());
    EXPECT_EQ(copy.sequenceNumber(), before.sequenceNumber());
    EXPECT_EQ(copy->objectId(), 0u);
    EXPECT_EQ(nameOf(0), QStringLiteral("a"));            // others see the committed object
    EXPECT_EQ(getObjectInContext<FakeFixture>(0)->name(), QStringLiteral("b"));
    EXPECT_FALSE(editObject(kFixtures, 9));              // nothing there: nothing recorded
    transaction.commit();

    EXPECT_EQ(getObject<FakeFixture>(0).get(), copy.get());
    EXPECT_EQ(ConstObjectPtr<FakeFixture>(before)->name(), QStringLiteral("a")); // a reader's object never changes
}

TEST(Transaction, BadChangesThrowAndLeaveTheTransactionAsItWas)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    add(kFixtures, QStringLiteral("b"));
    for (const char *name : {"x", "y", "z"})
        add(kSmall, QString::fromLatin1(name));

    Transaction transaction;
    editObject<FakeFixture>(1)->setName(QStringLiteral("b2"));
    ConstObjectPtr<ObjectBase> staleOne = getObject(kFixtures, 1);
    staleOne.setSequenceNumber(staleOne.sequenceNumber() - 1);
    const ConstObjectPtr<ObjectBase> zero = getObject(kFixtures, 0);

    const struct
    {
        const char *name;
        std::function<void()> call;
        int code;
    } cases[] = {
        {"create without object", [] { ObjectId id = kAnyObject; createObject(kFixtures, id, PointerBase()); }, 0},
        {"array full", [] { ObjectId id = kAnyObject; createObject(kSmall, id, ObjectPtr<FakeFixture>::make()); }, 16},
        {"id above capacity", [] { ObjectId id = 3; createObject(kSmall, id, ObjectPtr<FakeFixture>::make()); }, 16},
        {"id in use", [] { ObjectId id = 0; createObject(kFixtures, id, ObjectPtr<FakeFixture>::make()); }, 16},
        {"create in unknown array", [] { ObjectId id = kAnyObject; createObject(99, id, ObjectPtr<FakeFixture>::make()); }, 8},
        {"delete nothing", [] { deleteObject(kFixtures, PointerBase()); }, 19},
        {"delete the deleted marker", [] { deleteObject(kFixtures, PointerBase::fromMarker(PointerBase::kDeletedMarker)); }, 19},
        {"delete with another sequence than the copy", [&] { deleteObject(kFixtures, staleOne); }, 20},
        {"restore nothing", [] { restoreObject(kFixtures, PointerBase(), EditRecord::kNoCheck); }, 23},
        {"restore a changed object", [] { restoreObject(kFixtures, getObject(kFixtures, 1), EditRecord::kNoCheck); }, 21},
        {"restore over an object", [&] { restoreObject(kFixtures, zero, EditRecord::kNoCheck); }, 22},
        {"restore an object never stored", [] { restoreObject(kFixtures, ObjectPtr<FakeFixture>::make(), EditRecord::kNoCheck); }, 24},
        {"replace a changed object", [] { replaceObjectAt(kFixtures, 1, getObject(kFixtures, 1).sequenceNumber(), ObjectPtr<FakeFixture>::make()); }, 25},
        {"replace an empty slot", [] { replaceObjectAt(kFixtures, 7, 0, ObjectPtr<FakeFixture>::make()); }, 26},
        {"replace by nothing", [&] { replaceObjectAt(kFixtures, 0, zero.sequenceNumber(), PointerBase()); }, 26},
        {"replace expecting another sequence", [&] { replaceObjectAt(kFixtures, 0, zero.sequenceNumber() + 1, ObjectPtr<FakeFixture>::make()); }, 27},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf(c.call), c.code);
        EXPECT_TRUE(inTransaction());
    }
    transaction.commit();
    EXPECT_EQ(nameOf(0), QStringLiteral("a"));
    EXPECT_EQ(nameOf(1), QStringLiteral("b2"));
    EXPECT_EQ(objectCount(kFixtures), 2u);
    EXPECT_EQ(objectCount(kSmall), 3u);
}

TEST(Transaction, StaleDeleteFailsOnlyAtCommit)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    const ConstObjectPtr<ObjectBase> stale = getObject(kFixtures, 0);
    rename(0, QStringLiteral("b"));

    Transaction transaction;
    deleteObject(kFixtures, stale); // not copied by this thread: accepted for now
    EXPECT_EQ(codeOf([&] { transaction.commit(); }), 1);
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(nameOf(0), QStringLiteral("b"));
}

TEST(Transaction, SecondOfTwoConcurrentCommitsFailsAndChangesNothing)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    ArrayTransponder fixtures(kFixtures);
    ArrayTransponder small(kSmall);
    QSignalSpy fixturesDelivered(&fixtures, &ArrayTransponder::arrayChanged);
    QSignalSpy smallDelivered(&small, &ArrayTransponder::arrayChanged);

    WorkerThread worker;
    ObjectId reservedFixture = kAnyObject;
    ObjectId reservedSmall = kAnyObject;
    worker.run([&] {
        database(db.id()).beginContext();
        editObject<FakeFixture>(0, db.id())->setName(QStringLiteral("worker"));
        createObject(kFixtures, reservedFixture, ObjectPtr<FakeFixture>::make(QStringLiteral("new")), db.id());
        createObject(kSmall, reservedSmall, ObjectPtr<FakeFixture>::make(QStringLiteral("new")), db.id());
    });
    EXPECT_EQ(reservedFixture, 1u);
    EXPECT_EQ(reservedSmall, 0u);

    rename(0, QStringLiteral("main"));
    ASSERT_EQ(fixturesDelivered.count(), 1);

    int code = -1;
    worker.run([&] {
        code = codeOf([&] { database(db.id()).commitContext(); });
        EXPECT_FALSE(inTransaction(db.id()));
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(nameOf(0), QStringLiteral("main"));
    EXPECT_EQ(objectCount(kFixtures), 1u);
    EXPECT_EQ(objectCount(kSmall), 0u);
    EXPECT_EQ(fixturesDelivered.count(), 1); // nothing from the failed commit
    EXPECT_EQ(smallDelivered.count(), 0);
    // The ids the failed transaction reserved are free again.
    EXPECT_TRUE(findArray(kFixtures)->idAllocator().isFree(reservedFixture));
    EXPECT_EQ(add(kSmall, QStringLiteral("x"), reservedSmall), reservedSmall);
}

TEST(Transaction, RollbackAndFailedCommitFreeRestoredIds)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    add(kFixtures, QStringLiteral("kept"), 5);
    const ConstObjectPtr<ObjectBase> deleted = getObject(kFixtures, 5);
    {
        Transaction transaction;
        deleteObject(kFixtures, deleted);
        transaction.commit();
    }

    {
        Transaction transaction;
        restoreObject(kFixtures, deleted, deleted.sequenceNumber());
        transaction.rollback();
    }
    EXPECT_TRUE(findArray(kFixtures)->idAllocator().isFree(5));

    // A commit that fails on another record frees the restore's id too.
    WorkerThread worker;
    {
        Transaction transaction;
        restoreObject(kFixtures, deleted, deleted.sequenceNumber());
        editObject<FakeFixture>(0)->setName(QStringLiteral("mine"));
        worker.run([&] {
            Transaction other(db.id());
            editObject<FakeFixture>(0, db.id())->setName(QStringLiteral("theirs"));
            other.commit();
        });
        EXPECT_EQ(codeOf([&] { transaction.commit(); }), 1);
    }
    EXPECT_TRUE(findArray(kFixtures)->idAllocator().isFree(5));

    // So the undo can simply be tried again.
    {
        Transaction transaction;
        restoreObject(kFixtures, deleted, deleted.sequenceNumber());
        transaction.commit();
    }
    EXPECT_EQ(nameOf(5), QStringLiteral("kept"));
}

TEST(Transaction, DeleteAfterRestoreDropsTheRestore)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("gone"), 3);
    const ConstObjectPtr<ObjectBase> deleted = getObject(kFixtures, 3);
    {
        Transaction transaction;
        deleteObject(kFixtures, deleted);
        transaction.commit();
    }
    const quint32 emptySequence = getObject(kFixtures, 3).sequenceNumber();
    ArrayTransponder transponder(kFixtures);
    QSignalSpy delivered(&transponder, &ArrayTransponder::arrayChanged);

    {
        Transaction transaction;
        restoreObject(kFixtures, deleted, deleted.sequenceNumber());
        EXPECT_TRUE(getObjectInContext(kFixtures, 3));
        deleteObject(kFixtures, getObjectInContext(kFixtures, 3));
        EXPECT_FALSE(getObjectInContext(kFixtures, 3));
        EXPECT_TRUE(findArray(kFixtures)->idAllocator().isFree(3)); // at once, not at commit
        transaction.commit();
    }
    EXPECT_EQ(delivered.count(), 0);
    EXPECT_FALSE(getObject(kFixtures, 3));
    EXPECT_EQ(getObject(kFixtures, 3).sequenceNumber(), emptySequence);
}

TEST(Transaction, AddThenDeleteLeavesOnlyAFreeId)
{
    TestDatabase db;
    Transaction transaction;
    ObjectPtr<FakeFixture> fixture = ObjectPtr<FakeFixture>::make(QStringLiteral("brief"));
    ObjectId id = 4;
    createObject(kFixtures, id, fixture);
    deleteObject(kFixtures, fixture); // the same pointer: it carries the slot's sequence number
    EXPECT_FALSE(findArray(kFixtures)->idAllocator().isFree(4)); // reserved until the end
    transaction.commit();
    EXPECT_TRUE(findArray(kFixtures)->idAllocator().isFree(4));
    EXPECT_EQ(arraySlotCount(kFixtures), 0u);
}

TEST(Transaction, SnapshotsUndoAndRedoChanges)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    add(kFixtures, QStringLiteral("b"));

    ChangeSnapshot before;
    {
        Transaction transaction;
        deleteObject(kFixtures, getObject(kFixtures, 0));
        editObject<FakeFixture>(1)->setName(QStringLiteral("b2"));
        ObjectId id = kAnyObject;
        createObject(kFixtures, id, ObjectPtr<FakeFixture>::make(QStringLiteral("c")));
        before = captureChanges();
        transaction.commit();
    }
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(before.at(kFixtures).size(), 3u);
    EXPECT_FALSE(before.at(kFixtures).at(2)); // did not exist

    ChangeSnapshot after;
    {
        Transaction transaction;
        applyChanges(before);
        after = captureChanges();
        transaction.commit();
    }
    EXPECT_EQ(nameOf(0), QStringLiteral("a"));
    EXPECT_EQ(nameOf(1), QStringLiteral("b"));
    EXPECT_FALSE(getObject(kFixtures, 2));

    {
        Transaction transaction;
        applyChanges(after);
        transaction.commit();
    }
    EXPECT_FALSE(getObject(kFixtures, 0));
    EXPECT_EQ(nameOf(1), QStringLiteral("b2"));
    EXPECT_EQ(nameOf(2), QStringLiteral("c"));
}

TEST(Transaction, AThreadThatEndsReleasesItsTransaction)
{
    TestDatabase db;
    {
        WorkerThread worker;
        worker.run([&] {
            database(db.id()).beginContext();
            ObjectId id = 9;
            createObject(kFixtures, id, ObjectPtr<FakeFixture>::make(), db.id());
        });
        EXPECT_FALSE(findArray(kFixtures)->idAllocator().isFree(9));
        worker.stop();
    }
    EXPECT_TRUE(findArray(kFixtures)->idAllocator().isFree(9));
    EXPECT_EQ(add(kFixtures, QStringLiteral("mine"), 9), 9u);
}

TEST(Transaction, GuardAndRunTransactionCloseWhatTheyOpen)
{
    TestDatabase db;
    {
        Transaction transaction;
        ObjectId id = kAnyObject;
        createObject(kFixtures, id, ObjectPtr<FakeFixture>::make());
    }
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(objectCount(kFixtures), 0u);
    EXPECT_TRUE(findArray(kFixtures)->idAllocator().isFree(0));

    bool succeeded = false;
    EXPECT_TRUE(runTransaction([] { ObjectId id = 3; createObject(kFixtures, id, ObjectPtr<FakeFixture>::make()); },
                               {}, [&] { succeeded = true; }));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(objectCount(kFixtures), 1u);

    int failedWith = -1;
    EXPECT_FALSE(runTransaction(
        [] {
            ObjectId id = 4;
            createObject(kFixtures, id, ObjectPtr<FakeFixture>::make());
            editObject(99, 0);
        },
        [&](const archive_exception &e) { failedWith = e.code(); }));
    EXPECT_EQ(failedWith, 8);
    EXPECT_FALSE(inTransaction());
    EXPECT_TRUE(findArray(kFixtures)->idAllocator().isFree(4));

    EXPECT_THROW(runTransaction([] { throw std::logic_error("not ours"); }), std::logic_error);
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(objectCount(kFixtures), 1u);
}
