#pragma once

// Helpers of the database storage tests: a database with a segmented array,
// edits of FakeFixture objects, a text dump of every stored slot for
// object-for-object comparisons, hand-built bytes of binary database files,
// and a recorder of the save callbacks.
//
// Arrays of StorageTestDatabase:
//   1 "fixtures"   persistent, one file, unlimited
//   2 "small"      persistent, one file, capacity 3
//   3 "scratch"    transient, unlimited
//   4 "segmented"  persistent, segments of 100 ids, capacity 1000

#include "FakeFixture.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseCallbacks.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <array>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace FilesTest {

inline constexpr Archive::ArrayId kFixtures = 1;
inline constexpr Archive::ArrayId kSmall = 2;
inline constexpr Archive::ArrayId kScratch = 3;
inline constexpr Archive::ArrayId kSegmented = 4;

inline const std::array<Archive::ArrayInfo, 5> &sectionTable()
{
    using Archive::ArrayInfo;
    static const std::array<ArrayInfo, 5> table{{
        {kFixtures, ArrayInfo::kBinaryForm, QStringLiteral("fixtures"), 0},
        {kSmall, ArrayInfo::kBinaryForm, QStringLiteral("small"), 3},
        {kScratch, ArrayInfo::kTransientBinary, QStringLiteral("scratch"), 0},
        {kSegmented, ArrayInfo::kBinaryForm | 100, QStringLiteral("segmented"), 1000},
        {Archive::kNoArray, 0, QString(), 0},
    }};
    return table;
}

// Made on construction, closed on destruction even when a test fails.
class StorageTestDatabase
{
public:
    explicit StorageTestDatabase(const Archive::FormatInfo &format = Archive::FormatInfo())
        : m_id(Archive::createDatabase(format, sectionTable()))
    {
    }
    ~StorageTestDatabase()
    {
        if (Archive::databaseExists(m_id))
            Archive::closeDatabase(m_id);
    }
    StorageTestDatabase(const StorageTestDatabase &) = delete;
    StorageTestDatabase &operator=(const StorageTestDatabase &) = delete;

    Archive::DatabaseId id() const { return m_id; }
    Archive::Database &database() const { return Archive::database(m_id); }

private:
    Archive::DatabaseId m_id;
};

inline Archive::ObjectId addFixture(Archive::DatabaseId db, Archive::ArrayId arrayId, const QString &name,
                                    qint32 number, Archive::ObjectId id = Archive::kAnyObject)
{
    Archive::Transaction transaction(db);
    Archive::createObject(arrayId, id, Archive::ObjectPtr<FakeFixture>::make(name, number), db);
    transaction.commit();
    return id;
}

inline void renameFixture(Archive::DatabaseId db, Archive::ArrayId arrayId, Archive::ObjectId id, const QString &name)
{
    Archive::Transaction transaction(db);
    Archive::ObjectPtr<FakeFixture>(Archive::editObject(arrayId, id, db))->setName(name);
    transaction.commit();
}

inline void removeFixture(Archive::DatabaseId db, Archive::ArrayId arrayId, Archive::ObjectId id)
{
    Archive::Transaction transaction(db);
    Archive::deleteObject(arrayId, Archive::getObject(arrayId, id, db), db);
    transaction.commit();
}

// One line per slot of every persistent array: "array/id seq stamp" and the
// fixture's name and number, or "-" for an empty slot.
inline std::string describe(Archive::DatabaseId db)
{
    QStringList lines;
    Archive::Database &database = Archive::database(db);
    for (const Archive::ArrayId arrayId : database.arrayOrder()) {
        const Archive::ArrayBase *array = database.array(arrayId);
        if (array->isTransient())
            continue;
        for (quint32 id = 0; id < array->slotCount(); ++id) {
            const Archive::ConstObjectPtr<FakeFixture> slot(array->objectAt(id));
            QString line = QStringLiteral("%1/%2 %3 %4 ").arg(arrayId).arg(id).arg(slot.sequenceNumber(), 0, 16).arg(slot.stamp());
            line += slot ? QStringLiteral("%1 %2").arg(slot->name()).arg(slot->number()) : QStringLiteral("-");
            lines.append(line);
        }
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

// ---- bytes of binary database files (big-endian, QDataStream version 16) ----

inline QByteArray u16(quint16 value)
{
    const char bytes[2] = {char(value >> 8), char(value)};
    return QByteArray(bytes, 2);
}

inline QByteArray u32(quint32 value)
{
    return u16(quint16(value >> 16)) + u16(quint16(value));
}

// Magic, format version, header blob (null when not given).
inline QByteArray streamHeader(quint16 version, const QByteArray &blob = QByteArray())
{
    const QByteArray magic = QByteArray::fromHex("5C5CFF335C5C33FF");
    return magic + u16(version) + (blob.isNull() ? u32(0xFFFFFFFF) : u32(quint32(blob.size())) + blob);
}

// Element 52 holding an empty slot (element 18).
inline QByteArray emptyEntry(quint32 id, quint32 sequence, quint32 stamp)
{
    return u16(52) + u32(id) + u32(sequence) + u32(stamp) + u16(18);
}

// Element 52 holding a FakeFixture (code 60000): QString name (UTF-16), qint32.
inline QByteArray fixtureEntry(quint32 id, quint32 sequence, quint32 stamp, const QString &name, qint32 number)
{
    QByteArray utf16;
    for (const QChar c : name)
        utf16 += u16(c.unicode());
    return u16(52) + u32(id) + u32(sequence) + u32(stamp) + u16(FakeFixture::kTypeCode) + u32(quint32(utf16.size()))
        + utf16 + u32(quint32(number));
}

// Element 51 with its slot count and entries.
inline QByteArray arrayElement(quint32 count, const QByteArray &entries)
{
    return u16(51) + u32(count) + entries;
}

// The header file of a database folder as QDataStream writes it.
inline QByteArray headerFile(const QByteArray &blob, const QUuid &uuid, const QUuid &revision = QUuid())
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << blob << uuid;
    if (!revision.isNull())
        stream << revision;
    return bytes;
}

// Records the save callbacks [1] to [3] of a database.
struct SaveRecorder
{
    std::vector<bool> saveCalls;
    std::vector<std::pair<Archive::ArrayId, quint32>> arraysWritten; // [2]: array, slot count
    std::set<std::pair<Archive::ArrayId, quint32>> slotsWritten;     // [3]: array, slot index
    std::function<void(bool)> onSave;

    Archive::DatabaseCallbacks callbacks()
    {
        Archive::DatabaseCallbacks table;
        table.save = [this](Archive::DatabaseId, bool begins) {
            saveCalls.push_back(begins);
            if (onSave)
                onSave(begins);
        };
        table.arrayWriteBegins = [this](Archive::DatabaseId, Archive::ArrayId array, quint32 count) {
            arraysWritten.emplace_back(array, count);
        };
        table.slotWritten = [this](Archive::DatabaseId, Archive::ArrayId array, quint32 index) {
            slotsWritten.emplace(array, index);
        };
        return table;
    }
    void clear()
    {
        saveCalls.clear();
        arraysWritten.clear();
        slotsWritten.clear();
    }
    // The slot indexes written of one array, as "first-last" runs.
    std::string slotRuns(Archive::ArrayId arrayId) const
    {
        QStringList runs;
        qint64 first = -1;
        qint64 last = -2;
        const auto flush = [&] {
            if (first >= 0)
                runs.append(QStringLiteral("%1-%2").arg(first).arg(last));
        };
        for (const auto &[array, index] : slotsWritten) {
            if (array != arrayId)
                continue;
            if (qint64(index) != last + 1) {
                flush();
                first = index;
            }
            last = index;
        }
        flush();
        return runs.join(QLatin1Char(',')).toStdString();
    }
    std::set<Archive::ArrayId> arrays() const
    {
        std::set<Archive::ArrayId> ids;
        for (const auto &[array, count] : arraysWritten)
            ids.insert(array);
        return ids;
    }
};

// The code of the archive_exception `call` throws, or -1.
template <class Call>
int codeOf(Call call, Archive::ObjectId *objectId = nullptr)
{
    try {
        call();
    } catch (const Archive::archive_exception &e) {
        if (objectId)
            *objectId = e.objectId();
        return e.code();
    }
    return -1;
}

} // namespace FilesTest
