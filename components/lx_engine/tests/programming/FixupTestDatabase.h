#pragma once

// Test fixture of the load fix-up steps: a database holding every array of a
// project (ids 0 to 63, binary, unbounded) so that a test can fill it with
// objects of an older project, run a step inside one open transaction (as
// the load does) and read the committed result.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class FixupTestDatabase : public ::testing::Test
{
protected:
    static constexpr Archive::ArrayId kArrayCount = 64;

    FixupTestDatabase()
    {
        static const std::vector<Archive::ArrayInfo> table = [] {
            std::vector<Archive::ArrayInfo> arrays;
            for (Archive::ArrayId id = 0; id < kArrayCount; ++id)
                arrays.push_back({id, Archive::ArrayInfo::kBinaryForm, QStringLiteral("array%1").arg(id), 0});
            arrays.push_back({Archive::kNoArray, 0, QString(), 0});
            return arrays;
        }();
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
    }
    ~FixupTestDatabase() override { Archive::closeDatabase(m_db); }

    // Runs `edit` inside a transaction of the test database and commits it;
    // an exception leaves the transaction rolled back and propagates.
    void inTransaction(const std::function<void()> &edit)
    {
        Archive::Transaction transaction(m_db);
        edit();
        transaction.commit();
    }

    // Adds `object` to its class's array under `id` (kAnyObject: the next
    // free number) and answers the number it got.
    template <class T>
    quint32 add(const T &object, Archive::ObjectId id = Archive::kAnyObject)
    {
        inTransaction([&] {
            auto pointer = Archive::ObjectPtr<T>::make(object);
            Archive::createObject(T::kArrayId, id, pointer, m_db);
        });
        return id;
    }

    // The committed object, or null.
    template <class T>
    Archive::ConstObjectPtr<T> get(quint32 id) const
    {
        return Archive::getObject<T>(id, m_db);
    }

    quint32 count(Archive::ArrayId arrayId) const { return Archive::objectCount(arrayId, m_db); }

    // Every committed object of every array as its stored bytes, by (array,
    // object number): two equal snapshots mean nothing was added, removed or
    // changed. A class whose stored form is not built yet is recorded by its
    // type code alone.
    using Snapshot = std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray>;
    Snapshot snapshot() const
    {
        Snapshot objects;
        for (Archive::ArrayId array = 0; array < kArrayCount; ++array) {
            Archive::ArrayIterator<> iterator = Archive::arrayIterator(array, m_db);
            while (iterator.next()) {
                const Archive::ObjectBase &object = *iterator;
                QByteArray bytes;
                try {
                    bytes = ArchiveRoundTrip::store(object);
                } catch (const std::runtime_error &) {
                    bytes = QByteArray::number(object.typeId());
                }
                objects[{array, object.objectId()}] = bytes;
            }
        }
        return objects;
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};
