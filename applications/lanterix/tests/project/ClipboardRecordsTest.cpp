// Clipboard and drag-data records: their byte forms, how they are built from
// the project, and refusal of damaged or hostile bytes with nothing built.

#include "applications/lanterix/project/ClipboardUniverseRecord.h"
#include "applications/lanterix/project/CopiedTimelineElements.h"
#include "applications/lanterix/project/StaticSceneDragRecord.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/widgets/PatchCache.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/CustomProperties.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>

#include <functional>
#include <stdexcept>

namespace {

template <class Record> QByteArray bytesOf(const Record &record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << record;
    EXPECT_EQ(out.status(), QDataStream::Ok);
    return bytes;
}

// Reads `bytes` into `record`; the stream's status after the read.
template <class Record> QDataStream::Status readInto(const QByteArray &bytes, Record &record)
{
    QDataStream in(bytes);
    in >> record;
    return in.status();
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Every proper prefix of a valid record fails and builds nothing.
template <class Record> void expectEveryPrefixRefused(const QByteArray &bytes, const Record &sentinel)
{
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Record record = sentinel;
        EXPECT_NE(readInto(bytes.left(length), record), QDataStream::Ok);
        EXPECT_TRUE(record == sentinel);
    }
}

class ProjectFixture : public ::testing::Test
{
protected:
    ProjectFixture()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
    {
        PatchCache::instance().clear();
    }
    ~ProjectFixture() override
    {
        PatchCache::instance().clear();
        Archive::closeDatabase(m_db);
    }

    void edit(const std::function<void()> &change)
    {
        Archive::Transaction transaction(m_db);
        change();
        transaction.commit();
    }

    template <class T> void add(Archive::ObjectId number, const Archive::ObjectPtr<T> &object)
    {
        Archive::createObject(T::kArrayId, number, object, m_db);
    }

    Archive::DatabaseId m_db;
};

// ---------------------------------------------------------------- static scene

StaticSceneDragRecord sampleScene()
{
    StaticSceneDragRecord record;
    record.name = QStringLiteral("Dusk");
    record.lookValues = {-2, 300};
    record.customValues = {{QStringLiteral("zone"), QStringLiteral("north")},
                           {QStringLiteral("a"), QStringLiteral("1")}};
    record.sceneId = 12;
    return record;
}

TEST(StaticSceneDragRecord, GoldenBytesWithoutCustomValues)
{
    StaticSceneDragRecord record;
    record.name = QStringLiteral("S");
    record.sceneId = 6;
    const QByteArray bytes = bytesOf(record);
    // Name "S"; the look bytes; the two qint16; a zero count; the id.
    const QByteArray name = hex("00000002"
                                "0053");
    ASSERT_TRUE(bytes.startsWith(name));
    EXPECT_TRUE(bytes.endsWith(hex("0000"
                                   "0000"
                                   "00"
                                   "00000006")));
    const qsizetype lookLength = bytes.size() - name.size() - 4 - 9;
    EXPECT_EQ(bytes.mid(name.size(), 4), hex("000000") + char(lookLength));

    StaticSceneDragRecord read;
    ASSERT_EQ(readInto(bytes, read), QDataStream::Ok);
    EXPECT_TRUE(read == record);
}

TEST(StaticSceneDragRecord, RoundTripAndDamagedBytes)
{
    const StaticSceneDragRecord record = sampleScene();
    const QByteArray bytes = bytesOf(record);
    StaticSceneDragRecord read;
    ASSERT_EQ(readInto(bytes, read), QDataStream::Ok);
    EXPECT_TRUE(read == record);

    StaticSceneDragRecord sentinel;
    sentinel.name = QStringLiteral("untouched");
    expectEveryPrefixRefused(bytes, sentinel);

    // A count byte claiming 200 values with no data behind it.
    QByteArray hostile;
    {
        QDataStream out(&hostile, QIODevice::WriteOnly);
        StaticSceneDragRecord empty;
        out << empty;
    }
    hostile.chop(4 + 1);
    hostile.append(char(200));
    hostile.append(hex("00000001"));
    StaticSceneDragRecord target = sentinel;
    EXPECT_EQ(readInto(hostile, target), QDataStream::ReadCorruptData);
    EXPECT_TRUE(target == sentinel);
}

TEST(StaticSceneDragRecord, LookBytesThatAreNoLookThrowAndBuildNothing)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QStringLiteral("x") << hex("00000001020304") << qint16(0) << qint16(0) << qint8(0) << qint32(1);
    }
    StaticSceneDragRecord record = sampleScene();
    EXPECT_THROW(readInto(bytes, record), std::runtime_error);
    EXPECT_TRUE(record == sampleScene());
}

TEST(StaticSceneDragRecord, MoreThan255CustomValuesAreNotWritten)
{
    StaticSceneDragRecord record;
    for (int i = 0; i < 256; ++i)
        record.customValues.insert(QString::number(i), QStringLiteral("v"));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << record;
    EXPECT_EQ(out.status(), QDataStream::WriteFailed);
    EXPECT_TRUE(bytes.isEmpty());

    record.customValues.remove(QStringLiteral("0"));
    StaticSceneDragRecord read;
    ASSERT_EQ(readInto(bytesOf(record), read), QDataStream::Ok);
    EXPECT_EQ(read.customValues.size(), 255);
}

using StaticSceneFromProject = ProjectFixture;

TEST_F(StaticSceneFromProject, BuildsFromTheSceneAndItsCustomValues)
{
    edit([&] {
        auto scene = Archive::ObjectPtr<StaticScene>::make();
        scene->setName(QStringLiteral("Evening"));
        add(4, scene);
        auto properties = Archive::ObjectPtr<CustomProperties>::make();
        properties->addName(6, QStringLiteral("zone"));
        properties->setValue(6, 4, QStringLiteral("zone"), QStringLiteral("east"));
        properties->setValue(6, 5, QStringLiteral("zone"), QStringLiteral("other scene"));
        Archive::ObjectId id = 10;
        Archive::createObject(0, id, properties, m_db);
    });

    StaticSceneDragRecord record;
    QString error;
    ASSERT_TRUE(record.fromObject(Archive::ObjectRef(6, 4, m_db), &error)) << error.toStdString();
    EXPECT_EQ(record.name, QStringLiteral("Evening"));
    EXPECT_EQ(record.sceneId, 4);
    EXPECT_EQ(record.customValues, (QMap<QString, QString>{{QStringLiteral("zone"), QStringLiteral("east")}}));

    const StaticSceneDragRecord before = record;
    EXPECT_FALSE(record.fromObject(Archive::ObjectRef(14, 4, m_db), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(record.fromObject(Archive::ObjectRef(6, 9, m_db), &error));
    EXPECT_EQ(error, QStringLiteral("Static scene 9 does not exist"));
    EXPECT_TRUE(record == before);
}

// The project refuses a 256th custom property of a kind, so a scene carries
// at most 255 values: the largest drag record the format holds.
TEST_F(StaticSceneFromProject, SceneWithTheMostCustomValuesIsTaken)
{
    edit([&] {
        add(1, Archive::ObjectPtr<StaticScene>::make());
        auto properties = Archive::ObjectPtr<CustomProperties>::make();
        for (int i = 0; i < 255; ++i) {
            properties->addName(6, QString::number(i));
            properties->setValue(6, 1, QString::number(i), QStringLiteral("v"));
        }
        EXPECT_THROW(properties->addName(6, QStringLiteral("one too many")), std::length_error);
        Archive::ObjectId id = 10;
        Archive::createObject(0, id, properties, m_db);
    });
    StaticSceneDragRecord record;
    QString error;
    EXPECT_TRUE(record.fromObject(Archive::ObjectRef(6, 1, m_db), &error)) << error.toStdString();
    EXPECT_EQ(record.customValues.size(), 255);
}

// ------------------------------------------------------ copied timeline elements

CopiedTimelineElements::Entry entry(qint32 id, std::set<qint32> offsets, qint32 start)
{
    CopiedTimelineElements::Entry e;
    e.elementId = id;
    e.rowOffsets = std::move(offsets);
    e.start = start;
    e.end = start + 1000;
    e.fadeIn = 10;
    e.fadeOut = 20;
    e.elementData = QByteArray("data") + QByteArray::number(id);
    e.label = QStringLiteral("L%1").arg(id);
    return e;
}

TEST(CopiedTimelineElements, EmptyRecordBytes)
{
    CopiedTimelineElements record;
    record.setOrigin(5, -1);
    EXPECT_EQ(bytesOf(record), hex("00000005"
                                   "ffffffff"
                                   "0000"));
}

TEST(CopiedTimelineElements, EntryBytes)
{
    CopiedTimelineElements record;
    record.setOrigin(1, 2);
    CopiedTimelineElements::Entry e;
    e.elementId = 3;
    e.rowOffsets = {1, 0};
    e.elementData = QByteArray("\x7f", 1);
    e.start = 4;
    e.end = 5;
    e.fadeIn = 6;
    e.fadeOut = 7;
    e.label = QStringLiteral("A");
    record.addEntry(e);
    EXPECT_EQ(bytesOf(record), hex("00000001"
                                   "00000002"
                                   "0001"
                                   "00000003"
                                   "0002"
                                   "00000000"
                                   "00000001"
                                   "00000001"
                                   "7f"
                                   "00000004"
                                   "00000005"
                                   "00000006"
                                   "00000007"
                                   "00000002"
                                   "0041"));
}

TEST(CopiedTimelineElements, EntriesRunFromTheTopRowDownThenByStart)
{
    CopiedTimelineElements record;
    record.addEntry(entry(1, {2}, 0));
    record.addEntry(entry(2, {0, 3}, 500));
    record.addEntry(entry(3, {0}, 100));
    record.addEntry(entry(4, {1}, 0));
    record.addEntry(entry(5, {0}, 500)); // same key as entry 2: goes before it
    std::vector<qint32> order;
    for (const auto &e : record.entries)
        order.push_back(e.elementId);
    EXPECT_EQ(order, (std::vector<qint32>{3, 5, 2, 4, 1}));
}

TEST(CopiedTimelineElements, RoundTripAndHostileBytes)
{
    CopiedTimelineElements record;
    record.setOrigin(7, 3);
    record.addEntry(entry(1, {0, 2}, 0));
    record.addEntry(entry(2, {1}, 250));
    const QByteArray bytes = bytesOf(record);
    CopiedTimelineElements read;
    ASSERT_EQ(readInto(bytes, read), QDataStream::Ok);
    EXPECT_EQ(read, record);

    CopiedTimelineElements sentinel;
    sentinel.setOrigin(99, 99);
    expectEveryPrefixRefused(bytes, sentinel);

    const struct
    {
        const char *name;
        QByteArray bytes;
        QDataStream::Status status;
    } cases[] = {
        {"65535 entries, none present",
         hex("00000000"
             "00000000"
             "ffff"),
         QDataStream::ReadCorruptData},
        {"65535 offsets in a short entry",
         hex("00000000"
             "00000000"
             "0001"
             "00000001"
             "ffff"
             "00000000"
             "00000000"
             "00000000"
             "00000000"
             "00000000"
             "00000000"
             "00000000"),
         QDataStream::ReadCorruptData},
        {"element data longer than the bytes",
         hex("00000000"
             "00000000"
             "0001"
             "00000001"
             "0000"
             "7fffffff"
             "00000000"
             "00000000"
             "00000000"
             "00000000"
             "00000000"),
         QDataStream::ReadPastEnd},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CopiedTimelineElements target = sentinel;
        EXPECT_EQ(readInto(c.bytes, target), c.status);
        EXPECT_EQ(target, sentinel);
    }
}

TEST(CopiedTimelineElements, RepeatedOffsetIsKeptOnce)
{
    const QByteArray bytes = hex("00000000"
                                 "00000000"
                                 "0001"
                                 "00000009"
                                 "0003"
                                 "00000002"
                                 "00000000"
                                 "00000002"
                                 "00000000"
                                 "00000000"
                                 "00000000"
                                 "00000000"
                                 "00000000"
                                 "ffffffff");
    CopiedTimelineElements read;
    ASSERT_EQ(readInto(bytes, read), QDataStream::Ok);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].rowOffsets, (std::set<qint32>{0, 2}));
    EXPECT_TRUE(read.entries[0].label.isNull());
}

// ------------------------------------------------------------- copied universe

using ClipboardUniverseFromProject = ProjectFixture;

TEST_F(ClipboardUniverseFromProject, UniverseWithoutPatchOfAnotherKind)
{
    edit([&] {
        auto controller = Archive::ObjectPtr<Controller>::make();
        controller->setType(4);
        add(3, controller);
        auto universe = Archive::ObjectPtr<Universe>::make();
        universe->setControllerId(3);
        universe->setAddress({UniverseKind::Dmx, 0, 0});
        add(0, universe);
    });
    ClipboardUniverseRecord record;
    ASSERT_TRUE(record.fromUniverse(0, m_db));
    EXPECT_EQ(record.controllerId, -1);
    EXPECT_TRUE(record.patchRecords.empty());
    EXPECT_TRUE(record.controllerFlag);
    for (quint8 value : record.channelValues)
        ASSERT_EQ(value, 255);

    const QByteArray bytes = bytesOf(record);
    EXPECT_EQ(bytes.size(), 4 + 2 + 512 + 1);
    EXPECT_TRUE(bytes.startsWith(hex("ffffffff"
                                     "0000"
                                     "ffff")));
    EXPECT_TRUE(bytes.endsWith(hex("ff"
                                   "01")));
}

TEST_F(ClipboardUniverseFromProject, PatchedSacnUniverse)
{
    Universe::ChannelValues values{};
    for (int i = 0; i < 512; ++i)
        values[i] = quint8(i % 200);
    edit([&] {
        auto controller = Archive::ObjectPtr<Controller>::make();
        controller->setType(2);
        add(5, controller);
        auto universe = Archive::ObjectPtr<Universe>::make();
        universe->setControllerId(5);
        universe->setAddress({UniverseKind::Sacn, 0, 0});
        universe->setChannelPriorities(values);
        add(7, universe);
    });
    PatchCache::instance().insertRecord({7, 10, 1, 3, {4, 5, 65535}});
    PatchCache::instance().insertRecord({8, 11, 1, 3, {4, 5, 6}});
    PatchCache::instance().insertRecord({7, 12, -1, 255, {0, 0, 0}});

    ClipboardUniverseRecord record;
    ASSERT_TRUE(record.fromUniverse(7, m_db));
    EXPECT_EQ(record.controllerId, 5);
    EXPECT_FALSE(record.controllerFlag);
    EXPECT_EQ(record.channelValues, values);
    ASSERT_EQ(record.patchRecords.size(), 2u);
    EXPECT_EQ(record.patchRecords[0].number, 10);
    EXPECT_EQ(record.patchRecords[1].number, 12);

    const QByteArray bytes = bytesOf(record);
    EXPECT_EQ(bytes.left(6 + 15), hex("00000005"
                                      "0002"
                                      "0000000a"
                                      "00000001"
                                      "03"
                                      "0004"
                                      "0005"
                                      "ffff"));
    ClipboardUniverseRecord read;
    ASSERT_EQ(readInto(bytes, read), QDataStream::Ok);
    EXPECT_EQ(read, record);

    ClipboardUniverseRecord sentinel;
    sentinel.controllerId = 77;
    expectEveryPrefixRefused(bytes, sentinel);

    ClipboardUniverseRecord target = sentinel;
    EXPECT_EQ(readInto(hex("00000001"
                           "ffff") +
                           QByteArray(513, '\0'),
                       target),
              QDataStream::ReadCorruptData);
    EXPECT_EQ(target, sentinel);

    EXPECT_FALSE(record.fromUniverse(99, m_db));
    EXPECT_EQ(record, read);
}

} // namespace
