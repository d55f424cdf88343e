#pragma once

// Test fixture: a database with the arrays a fixture and its elements refer
// to (fixtures, fixture elements, fixture models), and the model builders
// the fixture tests share.

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

class FixtureDatabase : public ::testing::Test
{
protected:
    FixtureDatabase()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 4> table{{
            {Fixture::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("fixtures"), 0},
            {FixtureElement::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("elements"), 0},
            {FixtureModel::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("models"), 0},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
    }
    ~FixtureDatabase() override { Archive::closeDatabase(m_db); }

    // Runs `edit` inside a transaction of the test database and commits it.
    void inTransaction(const std::function<void()> &edit)
    {
        Archive::Transaction transaction(m_db);
        edit();
        transaction.commit();
    }

    // Adds an object under `id` (kAnyObject: a free one); answers its id.
    template <class T>
    quint32 add(const T &object, Archive::ObjectId id = Archive::kAnyObject)
    {
        inTransaction([&] {
            auto pointer = Archive::ObjectPtr<T>::make(object);
            Archive::createObject(T::kArrayId, id, pointer, m_db);
        });
        return id;
    }

    template <class T>
    Archive::ConstObjectPtr<T> get(quint32 id) const
    {
        return Archive::getObject<T>(id, m_db);
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};
