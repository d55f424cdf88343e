#include "FakeFixture.h"
#include "TestDatabase.h"
#include "WorkerThread.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayEditor.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/ChangeSet.h"
#include "zephon_core/archive/EditRecord.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectTransponder.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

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

QString nameIn(const ConstObjectPtr<ObjectBase> &pointer)
{
    const ConstObjectPtr<FakeFixture> fixture(pointer);
    return fixture ? fixture->name() : QStringLiteral("-");
}

// The array deliveries of fixture array 1 delivered by one committed edit.
std::vector<ArrayChangeSignal> deliveredBy(const std::function<void()> &edit)
{
    std::vector<ArrayChangeSignal> deliveries;
    ArrayTransponder transponder(kFixtures);
    transponder.setCallback([&](const ArrayChangeSignal &signal) { deliveries.push_back(signal); });
    Transaction transaction;
    edit();
    transaction.commit();
    return deliveries;
}

int s_clockCalls = 0;
qint64 s_deliveryUs = 0;
qint64 fakeClock()
{
    return s_clockCalls++ == 0 ? 1000 : 1000 + s_deliveryUs;
}

} // namespace

TEST(Transponders, ObjectSignalsInIdOrderThenOneArraySignalThenEditFinished)
{
    TestDatabase db;
    QStringList log;
    DatabaseCallbacks callbacks;
    callbacks.editFinished = [&](DatabaseId id) { log.append(QStringLiteral("finished %1").arg(id)); };
    db.database().setCallbacks(callbacks);

    ObjectTransponder one(kFixtures, 1);
    ObjectTransponder three(kFixtures, 3);
    ArrayTransponder array(kFixtures);
    for (ObjectTransponder *transponder : {&one, &three}) {
        transponder->setCallback([&](const ObjectChangeSignal &signal) {
            log.append(QStringLiteral("object %1 new %2 old %3")
                           .arg(signal.objectId())
                           .arg(nameIn(signal.newObject()), nameIn(signal.oldObject())));
        });
    }
    array.setCallback([&](const ArrayChangeSignal &signal) {
        QStringList ids;
        for (const ArrayObjectChange &change : signal.changes())
            ids.append(QString::number(change.objectId));
        log.append(QStringLiteral("array %1 of %2: %3").arg(signal.arrayId()).arg(signal.databaseId()).arg(ids.join(',')));
    });

    {
        Transaction transaction;
        ObjectId id = 3;
        createObject(kFixtures, id, ObjectPtr<FakeFixture>::make(QStringLiteral("c")));
        id = 1;
        createObject(kFixtures, id, ObjectPtr<FakeFixture>::make(QStringLiteral("a")));
        transaction.commit();
    }
    const QString dbId = QString::number(db.id());
    EXPECT_EQ(log.join(" | ").toStdString(),
              ("object 1 new a old - | object 3 new c old - | array 1 of " + dbId + ": 1,3 | finished " + dbId)
                  .toStdString());
    EXPECT_TRUE(QMetaType::fromName("Archive::ObjectChangeSignal").isValid());
}

TEST(Transponders, TheyReceiveTheNetChangeOfTheCommit)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    add(kFixtures, QStringLiteral("b"));

    std::vector<ArrayChangeSignal> deliveries = deliveredBy([] { editObject<FakeFixture>(0)->setName(QStringLiteral("a2")); });
    ASSERT_EQ(deliveries.size(), 1u);
    ASSERT_EQ(deliveries[0].changes().size(), 1u);
    EXPECT_EQ(nameIn(deliveries[0].changes().begin()->newObject), QStringLiteral("a2"));
    EXPECT_EQ(nameIn(deliveries[0].changes().begin()->oldObject), QStringLiteral("a"));

    deliveries = deliveredBy([] {
        editObject<FakeFixture>(1)->setName(QStringLiteral("edited first"));
        deleteObject(kFixtures, getObjectInContext(kFixtures, 1));
    });
    ASSERT_EQ(deliveries.size(), 1u);
    ASSERT_EQ(deliveries[0].changes().size(), 1u);
    const ArrayObjectChange &removed = *deliveries[0].changes().begin();
    EXPECT_EQ(removed.objectId, 1u);
    EXPECT_FALSE(removed.newObject);
    EXPECT_EQ(nameIn(removed.oldObject), QStringLiteral("b"));

    deliveries = deliveredBy([] {
        ObjectPtr<FakeFixture> brief = ObjectPtr<FakeFixture>::make();
        ObjectId id = kAnyObject;
        createObject(kFixtures, id, brief);
        deleteObject(kFixtures, brief);
    });
    EXPECT_TRUE(deliveries.empty());
}

TEST(Transponders, TheyHearOnlyTheirObjectAndArray)
{
    TestDatabase db;
    ObjectTransponder five(kFixtures, 5);
    ArrayTransponder small(kSmall);
    int heard = 0;
    five.setCallback([&](const ObjectChangeSignal &) { ++heard; });
    small.setCallback([&](const ArrayChangeSignal &) { ++heard; });
    add(kFixtures, QStringLiteral("six"), 6);
    EXPECT_EQ(heard, 0);
    add(kFixtures, QStringLiteral("five"), 5);
    EXPECT_EQ(heard, 1);
}

TEST(Transponders, ReceiversCanReadButNotEdit)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    ArrayTransponder transponder(kFixtures);
    QStringList seen;
    transponder.setCallback([&](const ArrayChangeSignal &) {
        EXPECT_TRUE(isCallingTransponders());
        EXPECT_FALSE(inTransaction());
        seen.append(QString::number(codeOf([] { Transaction transaction; })));
        seen.append(QString::number(codeOf([] { editObject(kFixtures, 0); })));
        seen.append(QString::number(codeOf([] { arrayEditor(kFixtures); })));
        seen.append(QString::number(codeOf([] {
            ObjectId id = kAnyObject;
            createObject(kFixtures, id, ObjectPtr<FakeFixture>::make());
        })));
        seen.append(getObjectInContext<FakeFixture>(0)->name());
        seen.append(getObject<FakeFixture>(0)->name());
    });
    {
        Transaction transaction;
        editObject<FakeFixture>(0)->setName(QStringLiteral("b"));
        transaction.commit();
    }
    EXPECT_EQ(seen.join(',').toStdString(), "15,15,15,15,b,b");
    EXPECT_FALSE(isCallingTransponders());
    Transaction after; // allowed again once delivery is over
}

TEST(Transponders, AQueuedCopyKeepsTheChangeSetAlive)
{
    TestDatabase db;
    ArrayTransponder transponder(kFixtures);
    QObject receiver;
    QStringList received;
    QObject::connect(&transponder, &ArrayTransponder::arrayChanged, &receiver,
                     [&](const ArrayChangeSignal &signal) {
                         for (const ArrayObjectChange &change : signal.changes())
                             received.append(nameIn(change.newObject) + "/" + nameIn(change.oldObject));
                     },
                     Qt::QueuedConnection);

    const int before = FakeFixture::liveCount();
    const ObjectId id = add(kFixtures, QStringLiteral("queued"));
    {
        Transaction transaction;
        deleteObject(kFixtures, getObject(kFixtures, id));
        transaction.commit();
    }
    // The database has let go of the object; the two queued deliveries have not.
    EXPECT_EQ(FakeFixture::liveCount(), before + 1);
    EXPECT_TRUE(received.isEmpty());

    QCoreApplication::processEvents();
    EXPECT_EQ(received.join(',').toStdString(), "queued/-,-/queued");
    EXPECT_EQ(FakeFixture::liveCount(), before);
    EXPECT_TRUE(QMetaType::fromName("Archive::ArrayChangeSignal").isValid());
}

TEST(Transponders, DatabaseZeroMeansTheOneCurrentAtConstruction)
{
    TestDatabase first;
    ArrayTransponder transponder(kFixtures);
    EXPECT_EQ(transponder.databaseId(), first.id());
    int heard = 0;
    transponder.setCallback([&](const ArrayChangeSignal &signal) {
        EXPECT_EQ(signal.databaseId(), first.id());
        ++heard;
    });

    TestDatabase second;
    setCurrentDatabase(second.id());
    add(kFixtures, QStringLiteral("in second"));
    EXPECT_EQ(heard, 0);
    setCurrentDatabase(first.id());
    add(kFixtures, QStringLiteral("in first"));
    EXPECT_EQ(heard, 1);
}

// A clear that starts during a delivery waits for it, without holding the
// data lock its receivers read under (that order would deadlock here).
TEST(Transponders, AClearWaitsForTheDeliveryWithoutBlockingItsReaders)
{
    TestDatabase db;
    add(kFixtures, QStringLiteral("a"));
    ArrayTransponder transponder(kFixtures);
    std::thread clearer;
    std::atomic<bool> readDuringClear{false};
    transponder.setCallback([&](const ArrayChangeSignal &) {
        clearer = std::thread([&] { clearDatabase(db.id()); });
        while (!db.database().saveLock().isHeld()) // the clearer has begun and now waits for us
            std::this_thread::yield();
        readDuringClear = getObject(kFixtures, 0, db.id()).hasObject();
    });
    WorkerThread committer;
    committer.run([&] {
        Transaction transaction(db.id());
        editObject<FakeFixture>(0, db.id())->setName(QStringLiteral("b"));
        transaction.commit();
    });
    clearer.join();
    EXPECT_TRUE(readDuringClear);
    EXPECT_EQ(objectCount(kFixtures), 0u);
}

TEST(Transponders, MissingDatabaseOrArrayIsRefused)
{
    EXPECT_EQ(codeOf([] { ArrayTransponder transponder(kFixtures); }), 3);
    TestDatabase db;
    EXPECT_EQ(codeOf([&] { ArrayTransponder transponder(kFixtures, db.id() + 1); }), 3);
    EXPECT_EQ(codeOf([] { ArrayTransponder transponder(99); }), 8);
    EXPECT_EQ(codeOf([] { ObjectTransponder transponder(99, 0); }), 8);
}

TEST(Transponders, SlowDeliveryIsReportedAboveFiveMilliseconds)
{
    TestDatabase db;
    db.database().setDeliveryClock(&fakeClock);
    for (const qint64 deliveryUs : {5000, 5001}) {
        SCOPED_TRACE(deliveryUs);
        s_clockCalls = 0;
        s_deliveryUs = deliveryUs;
        testing::internal::CaptureStderr();
        add(kFixtures, QStringLiteral("timed"));
        const std::string output = testing::internal::GetCapturedStderr();
        if (deliveryUs > Database::kDeliveryWarningUs)
            EXPECT_EQ(output, "WARNING - Database::commitContext() transponders took 5001us\n");
        else
            EXPECT_EQ(output, "");
    }
}

TEST(Transponders, AThrowingReceiverDoesNotStopTheOthers)
{
    TestDatabase db;
    auto first = std::make_unique<ArrayTransponder>(kFixtures);
    auto second = std::make_unique<ArrayTransponder>(kFixtures);
    int heard = 0;
    first->setCallback([&](const ArrayChangeSignal &) {
        ++heard;
        throw std::runtime_error("receiver failed");
    });
    second->setCallback([&](const ArrayChangeSignal &) {
        ++heard;
        throw std::runtime_error("receiver failed");
    });
    testing::internal::CaptureStderr();
    add(kFixtures, QStringLiteral("a"));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(heard, 2);
    EXPECT_NE(output.find("receiver failed - exception in change signal receiver"), std::string::npos);
    EXPECT_EQ(objectCount(kFixtures), 1u); // the commit stands
}

TEST(Transponders, AReceiverMayDestroyAnotherDuringDelivery)
{
    TestDatabase db;
    std::unique_ptr<ArrayTransponder> a = std::make_unique<ArrayTransponder>(kFixtures);
    std::unique_ptr<ArrayTransponder> b = std::make_unique<ArrayTransponder>(kFixtures);
    int heard = 0;
    a->setCallback([&](const ArrayChangeSignal &) { ++heard; b.reset(); });
    b->setCallback([&](const ArrayChangeSignal &) { ++heard; a.reset(); });
    add(kFixtures, QStringLiteral("a"));
    EXPECT_EQ(heard, 1); // whichever came first removed the other before its turn
    EXPECT_NE(a == nullptr, b == nullptr);
}

TEST(ChangeSets, MergeReadsAsOneChangeFromFirstOldToLastNew)
{
    const auto object = [](const char *name) {
        return ConstObjectPtr<ObjectBase>(ObjectPtr<FakeFixture>::make(QString::fromLatin1(name)));
    };
    const ConstObjectPtr<ObjectBase> A = object("A"), B = object("B"), C = object("C"), none;
    const auto render = [](const ChangeSet &set) {
        QStringList out;
        for (const ArrayObjectChange &change : set)
            out.append(QStringLiteral("%1:%2<%3").arg(change.objectId).arg(nameIn(change.newObject), nameIn(change.oldObject)));
        return out.join(' ');
    };
    const struct
    {
        const char *name;
        ChangeSet accumulated;
        ChangeSet incoming;
        const char *expected;
    } cases[] = {
        {"edit after edit", {{4, B, A}}, {{4, C, B}}, "4:C<A"},
        {"added then removed", {{4, A, none}}, {{4, none, A}}, ""},
        {"removed then restored", {{4, none, A}}, {{4, A, none}}, "4:A<A"},
        {"empty takes the incoming", {}, {{2, A, none}, {9, none, B}}, "2:A<- 9:-<B"},
        {"new ids join in order", {{5, B, A}}, {{1, C, none}, {7, none, C}}, "1:C<- 5:B<A 7:-<C"},
        {"incoming with neither object is dropped", {{5, B, A}}, {{6, none, none}}, "5:B<A"},
        {"empty incoming", {{5, B, A}}, {}, "5:B<A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ChangeSet accumulated = c.accumulated;
        mergeChangeSets(accumulated, c.incoming);
        EXPECT_EQ(render(accumulated), QString::fromLatin1(c.expected));
    }
}
