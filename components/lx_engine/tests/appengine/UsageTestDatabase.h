#pragma once

// Test helper: a current database holding the usage tracker's array (37,
// "usage_tracker", 41 slots, transient) with every usage record committed,
// as an opened project has it, plus any project arrays a test reads objects
// from. The database made current for the helper's lifetime; the one current
// before is current again afterwards. Open an Archive::Transaction after
// constructing it to call the tracker's writing operations.

#include "components/lx_engine/appengine/UsageTracker.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/Transaction.h"

#include <initializer_list>
#include <vector>

class UsageTestDatabase
{
public:
    // `withRecords` false leaves array 37 empty.
    explicit UsageTestDatabase(bool withRecords = true)
        : UsageTestDatabase({}, withRecords)
    {
    }
    // The usage array and `projectArrays` (without the closing kNoArray row).
    explicit UsageTestDatabase(std::initializer_list<Archive::ArrayInfo> projectArrays, bool withRecords = true)
        : m_previous(Archive::currentDatabaseId())
    {
        using Archive::ArrayInfo;
        std::vector<ArrayInfo> table{{UsageTracker::kUsageArray, ArrayInfo::kTransientBinary,
                                      QStringLiteral("usage_tracker"), UsageTracker::kUsageArraySlots}};
        table.insert(table.end(), projectArrays);
        table.push_back({Archive::kNoArray, 0, QString(), 0});
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
        Archive::setCurrentDatabase(m_db);
        if (withRecords) {
            Archive::Transaction transaction;
            UsageTracker::ensureUsageObjects();
            transaction.commit();
        }
    }
    ~UsageTestDatabase()
    {
        Archive::closeDatabase(m_db);
        if (m_previous != Archive::kNoDatabase)
            Archive::setCurrentDatabase(m_previous);
    }
    UsageTestDatabase(const UsageTestDatabase &) = delete;
    UsageTestDatabase &operator=(const UsageTestDatabase &) = delete;

    Archive::DatabaseId id() const { return m_db; }

private:
    Archive::DatabaseId m_previous;
    Archive::DatabaseId m_db = Archive::kNoDatabase;
};
