#include "FakeFixture.h"
#include "TestDatabase.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/ArrayEditor.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Archive;

namespace {

// The code of the archive_exception `call` throws, or -1.
int codeOf(const std::function<void()> &call, DatabaseId *databaseId = nullptr)
{
    try {
        call();
    } catch (const archive_exception &e) {
        if (databaseId)
            *databaseId = e.databaseId();
        return e.code();
    }
    return -1;
}

ObjectId add(ArrayId arrayId, const QString &name, ObjectId id = kAnyObject, DatabaseId db = kCurrentDatabase)
{
    Transaction transaction(db);
    ObjectPtr<FakeFixture> fixture = ObjectPtr<FakeFixture>::make(name);
    createObject(arrayId, id, fixture, db);
    transaction.commit();
    return id;
}

// The names met by the iterator, comma-separated (readable in failures).
std::string namesOf(ArrayIterator<FakeFixture> iterator)
{
    QStringList names;
    while (iterator.next())
        names.append(iterator->name());
    return names.join(',').toStdString();
}

} // namespace

TEST(DatabaseRegistry, NewIdIsTheLowestUnusedFromOne)
{
    ASSERT_EQ(currentDatabaseId(), kNoDatabase);
    {
        TestDatabase one(1);
        TestDatabase two(2);
        TestDatabase picked;
        EXPECT_EQ(picked.id(), 3);
    }
    TestDatabase two(2);
    TestDatabase picked;
    EXPECT_EQ(picked.id(), 1);
    EXPECT_EQ(currentDatabaseId(), 2); // the first made while none was current

    DatabaseId reported = 0;
    EXPECT_EQ(codeOf([] { createDatabase(FormatInfo(), testSectionTable(), 2); }, &reported), 2);
    EXPECT_EQ(reported, 2);
}

TEST(DatabaseRegistry, CurrentDatabaseFollowsSetAndClose)
{
    DatabaseId reported = 0;
    EXPECT_EQ(codeOf([] { database(kCurrentDatabase); }, &reported), 3);
    EXPECT_EQ(reported, kNoDatabase); // the id looked up
    EXPECT_FALSE(databaseExists(kCurrentDatabase));

    TestDatabase first;
    TestDatabase second;
    EXPECT_EQ(currentDatabaseId(), first.id());
    setCurrentDatabase(second.id());
    EXPECT_EQ(&database(kCurrentDatabase), &second.database());
    EXPECT_EQ(codeOf([] { setCurrentDatabase(42); }, &reported), 3);
    EXPECT_EQ(reported, 42);

    closeDatabase(second.id());
    EXPECT_EQ(currentDatabaseId(), kNoDatabase);
    EXPECT_TRUE(databaseExists(first.id()));
    EXPECT_EQ(codeOf([&] { closeDatabase(second.id()); }), 3);
    setCurrentDatabase(kNoDatabase);
    EXPECT_EQ(codeOf([] { getObject(kFixtures, 0); }), 3);
}

TEST(DatabaseRegistry, SectionTableMakesTheArraysAndFormat)
{
    FormatInfo format;
    format.quietAutoSaveDelayMs = 5000;
    format.maxAutoSaveDelayMs = 1000;
    const ArrayInfo table[] = {
        {4, ArrayInfo::kBinaryForm, QStringLiteral("old"), 10},
        {9, ArrayInfo::kBinaryForm, QStringLiteral("nine"), 0},
        {4, ArrayInfo::kBinaryForm, QStringLiteral("four"), 7}, // replaces the first
        {kNoArray, 0, QString(), 0},
        {5, ArrayInfo::kBinaryForm, QStringLiteral("after the end"), 0},
    };
    const DatabaseId id = createDatabase(format, table);
    Database &db = database(id);
    EXPECT_TRUE(db.isInitialised());
    EXPECT_EQ(db.arrayOrder(), (std::vector<ArrayId>{4, 9}));
    EXPECT_EQ(arrayName(4, id), QStringLiteral("four"));
    EXPECT_EQ(arrayCapacity(4, id), 7u);
    EXPECT_EQ(arrayCapacity(9, id), 0u);
    EXPECT_EQ(findArray(5, id), nullptr);
    EXPECT_EQ(findArray(4, 77), nullptr);
    EXPECT_EQ(db.maxAutoSaveDelayMs(), 20000); // at least four times the quiet delay
    EXPECT_EQ(db.binaryExtension(), QStringLiteral("qeva"));
    EXPECT_EQ(db.formatVersion(), 780);
    closeDatabase(id);

    // Four times a disabled quiet delay stays disabled, not negative.
    format.quietAutoSaveDelayMs = FormatInfo::kAutoSaveDisabled;
    const DatabaseId disabled = createDatabase(format, table);
    EXPECT_EQ(database(disabled).maxAutoSaveDelayMs(), FormatInfo::kAutoSaveDisabled);
    closeDatabase(disabled);

    const ArrayInfo huge[] = {{70000, ArrayInfo::kBinaryForm, QStringLiteral("huge"), 0}};
    EXPECT_EQ(codeOf([&] { createDatabase(FormatInfo(), huge); }), 6);
    EXPECT_FALSE(databaseExists(1));
}

TEST(DatabaseReads, MissingThingsAndSlotsBeyondTheEnd)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"), 4);

    EXPECT_EQ(objectCount(kFixtures), 1u);
    EXPECT_EQ(arraySlotCount(kFixtures), 5u);
    EXPECT_FALSE(getObject(kFixtures, 3)); // empty slot
    const ConstObjectPtr<ObjectBase> beyond = getObject(kFixtures, 1000000);
    EXPECT_FALSE(beyond);
    EXPECT_EQ(beyond.sequenceNumber(), 0u);

    const struct
    {
        const char *name;
        std::function<void()> call;
        int code;
    } cases[] = {
        {"unknown array", [] { getObject(99, 0); }, 8},
        {"unknown database", [] { getObject(kFixtures, 0, 99); }, 3},
        {"count of unknown array", [] { objectCount(99); }, 8},
        {"iterate unknown array", [] { arrayIterator(99); }, 8},
        {"next from the end", [] { findArray(kFixtures)->nextObject(5); }, 12},
        {"next from far beyond", [] { findArray(kFixtures)->nextObject(4000000000u); }, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf(c.call), c.code);
    }
    EXPECT_FALSE(findArray(kFixtures)->nextObject(4)); // last slot: the end, no error
}

TEST(DatabaseReads, TypedAccessRefusesAnotherClass)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("Spot"), 0);
    {
        Transaction transaction;
        ObjectId id = 1;
        createObject(kFixtures, id, ObjectPtr<ObjectBase>::make()); // a plain object in the same array
        transaction.commit();
    }
    ASSERT_TRUE(getObject<FakeFixture>(0));
    EXPECT_EQ(getObject<FakeFixture>(0)->name(), QStringLiteral("Spot"));
    EXPECT_TRUE(getObject(kFixtures, 1));
    EXPECT_FALSE(getObject<FakeFixture>(1));

    Transaction transaction;
    EXPECT_FALSE(editObject<FakeFixture>(1)); // and it cannot be edited either
    EXPECT_FALSE(editObject(kFixtures, 1));   // the base class has no clone
    EXPECT_TRUE(editObject<FakeFixture>(0));
}

TEST(DatabaseReads, IteratorsWalkCommittedAndTransactionViews)
{
    TestDatabase db;
    for (const char *name : {"a", "b", "c", "d"})
        add(kFixtures, QString::fromLatin1(name));
    {
        Transaction transaction;
        ObjectId plain = kAnyObject;
        createObject(kFixtures, plain, ObjectPtr<ObjectBase>::make()); // id 4
        transaction.commit();
    }

    ArrayIterator<ObjectBase> all = arrayIterator(kFixtures);
    int count = 0;
    while (all.next())
        ++count;
    EXPECT_EQ(count, 5);
    EXPECT_FALSE(all.next());
    EXPECT_EQ(namesOf(arrayIterator(kFixtures)), "a,b,c,d");

    Transaction transaction;
    editObject<FakeFixture>(1)->setName(QStringLiteral("b edited"));
    deleteObject(kFixtures, getObject(kFixtures, 2));
    ObjectId far = 50;
    createObject(kFixtures, far, ObjectPtr<FakeFixture>::make(QStringLiteral("far")));

    EXPECT_EQ(namesOf(arrayIteratorInContext(kFixtures)), "a,b edited,d,far");
    EXPECT_EQ(namesOf(arrayIterator(kFixtures)), "a,b,c,d");
    // In context, an id beyond the slots is fine while a pending id lies above it.
    EXPECT_EQ(ConstObjectPtr<FakeFixture>(findArray(kFixtures)->nextObjectInContext(40))->name(),
              QStringLiteral("far"));
    EXPECT_EQ(codeOf([] { findArray(kFixtures)->nextObjectInContext(51); }), 12);

    EXPECT_EQ(getObjectInContext<FakeFixture>(1)->name(), QStringLiteral("b edited"));
    EXPECT_FALSE(getObjectInContext(kFixtures, 2)); // deleted reads as empty
    EXPECT_TRUE(getObject(kFixtures, 2));

    ArrayEditor<FakeFixture> editor = arrayEditor(kFixtures);
    ASSERT_TRUE(editor.next());
    editor.edit()->setNumber(12);
    EXPECT_EQ(getObjectInContext<FakeFixture>(0)->number(), 12);
}

TEST(DatabaseReads, ClearEmptiesEveryArray)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    add(kSmall, QStringLiteral("b"));
    db.database().setPath(QStringLiteral("/tmp/somewhere"));
    db.database().setUuid(QUuid::createUuid());
    db.database().setModified(true);

    clearDatabase(db.id());
    EXPECT_EQ(objectCount(kFixtures), 0u);
    EXPECT_EQ(arraySlotCount(kSmall), 0u);
    EXPECT_TRUE(databaseUuid(db.id()).isNull());
    EXPECT_TRUE(db.database().path().isEmpty());
    EXPECT_FALSE(db.database().isModified());
    EXPECT_EQ(findArray(kSmall)->idAllocator().nextId(), 0u);
    EXPECT_EQ(add(kSmall, QStringLiteral("again")), 0u);
}
