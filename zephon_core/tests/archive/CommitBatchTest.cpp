#include "FakeFixture.h"
#include "TestDatabase.h"
#include "WorkerThread.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/CommitBatch.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

using namespace Archive;
using Archive::Internal::CommitBatch;

namespace {

ObjectId add(ArrayId arrayId, const QString &name)
{
    Transaction transaction;
    ObjectId id = kAnyObject;
    createObject(arrayId, id, ObjectPtr<FakeFixture>::make(name));
    transaction.commit();
    return id;
}

void renameOn(DatabaseId db, ArrayId arrayId, ObjectId id, const QString &name)
{
    Transaction transaction(db);
    ObjectPtr<FakeFixture>(editObject(arrayId, id, db))->setName(name);
    transaction.commit();
}

QString nameOf(ArrayId arrayId, ObjectId id)
{
    return ConstObjectPtr<FakeFixture>(getObject(arrayId, id))->name();
}

// An edit record as the transaction would make it: a renamed copy based on
// the committed slot.
EditRecord editRecord(ArrayId arrayId, ObjectId id, const QString &name)
{
    const ConstObjectPtr<ObjectBase> committed = getObject(arrayId, id);
    auto copy = std::make_unique<FakeFixture>(*ConstObjectPtr<FakeFixture>(committed));
    copy->setName(name);
    return EditRecord{EditKind::Edit, PointerBase(std::shared_ptr<ObjectBase>(copy.release()), committed.sequenceNumber(), 0), 0};
}

} // namespace

TEST(CommitBatch, ACommitWhoseLaterRecordConflictsChangesNothing)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    add(kSmall, QStringLiteral("x"));
    ArrayTransponder fixtures(kFixtures);
    int delivered = 0;
    fixtures.setCallback([&](const ArrayChangeSignal &) { ++delivered; });

    WorkerThread worker;
    Transaction transaction;
    editObject<FakeFixture>(0)->setName(QStringLiteral("mine")); // array 1: still valid at commit
    ObjectPtr<FakeFixture>(editObject(kSmall, 0))->setName(QStringLiteral("mine"));
    worker.run([&] { renameOn(db.id(), kSmall, 0, QStringLiteral("theirs")); });

    try {
        transaction.commit();
        FAIL() << "the commit succeeded";
    } catch (const archive_exception &e) {
        EXPECT_EQ(e.code(), archive_exception::kCommitFailure);
    }
    EXPECT_EQ(nameOf(kFixtures, 0), QStringLiteral("a"));
    EXPECT_EQ(nameOf(kSmall, 0), QStringLiteral("theirs"));
    EXPECT_EQ(delivered, 0);
}

// The apply step meets a slot that changed after validation (here another
// thread commits in between, which the real commit's locks prevent): it must
// put back what it applied and fail, never report a partial commit.
TEST(CommitBatch, ApplyIsAllOrNothing)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    add(kSmall, QStringLiteral("x"));
    const quint32 sequenceBefore = getObject(kFixtures, 0).sequenceNumber();

    EditRecords records;
    records.emplace(EditKey{kFixtures, 0}, editRecord(kFixtures, 0, QStringLiteral("batch")));
    records.emplace(EditKey{kSmall, 0}, editRecord(kSmall, 0, QStringLiteral("batch")));
    CommitBatch batch(db.database(), records, 1234);
    batch.validate();

    WorkerThread worker;
    worker.run([&] { renameOn(db.id(), kSmall, 0, QStringLiteral("theirs")); });

    testing::internal::CaptureStderr();
    int code = -1;
    try {
        batch.apply();
    } catch (const archive_exception &e) {
        code = e.code();
        EXPECT_EQ(e.arrayId(), kSmall);
        EXPECT_EQ(e.objectId(), 0u);
    }
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, archive_exception::kSwapError);
    EXPECT_NE(output.find("unable to handle archive exception when applying edits"), std::string::npos);

    // The first record, applied before the failure, was put back.
    EXPECT_EQ(nameOf(kFixtures, 0), QStringLiteral("a"));
    EXPECT_EQ(getObject(kFixtures, 0).sequenceNumber(), sequenceBefore);
    EXPECT_EQ(objectCount(kFixtures), 1u);

    // Its change did not stay in the array's log: the next commit delivers
    // its own change only.
    ArrayTransponder fixtures(kFixtures);
    QStringList names;
    fixtures.setCallback([&](const ArrayChangeSignal &signal) {
        for (const ArrayObjectChange &change : signal.changes())
            names.append(ConstObjectPtr<FakeFixture>(change.newObject)->name());
    });
    renameOn(db.id(), kFixtures, 0, QStringLiteral("next"));
    EXPECT_EQ(names, QStringList{QStringLiteral("next")});
}

TEST(CommitBatch, ValidationRefusesRecordsOfMissingArrays)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    EditRecords records;
    records.emplace(EditKey{kFixtures, 0}, editRecord(kFixtures, 0, QStringLiteral("b")));
    records.emplace(EditKey{42, 0}, EditRecord{EditKind::Delete, PointerBase(), 0});
    CommitBatch batch(db.database(), records, 1);
    try {
        batch.validate();
        FAIL() << "validated";
    } catch (const archive_exception &e) {
        EXPECT_EQ(e.code(), archive_exception::kArrayNotPresent);
        EXPECT_EQ(e.arrayId(), 42u);
    }
    EXPECT_EQ(nameOf(kFixtures, 0), QStringLiteral("a"));
}

TEST(CommitBatch, SequenceSteps)
{
    const struct
    {
        quint32 value;
        quint32 edit;
        quint32 add;
    } cases[] = {
        {0x00000000, 0x00000001, 0x01000001},
        {0x01000001, 0x01000002, 0x02000002},
        {0x02FFFFFF, 0x02000000, 0x03000000}, // the change counter wraps alone
        {0xFF000005, 0xFF000006, 0x00000006}, // so does the addition counter
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CommitBatch::nextEditSequence(c.value), c.edit);
        EXPECT_EQ(CommitBatch::nextAddSequence(c.value), c.add);
    }
}
