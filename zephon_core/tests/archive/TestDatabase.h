#pragma once

// A database for one test: made current on construction (the registry makes
// the first database current), closed on destruction even when the test
// fails half-way. Arrays:
//   1 "fixtures"  persistent, unlimited (FakeFixture's array)
//   2 "small"     persistent, capacity 3
//   3 "scratch"   transient, unlimited

#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"

#include <array>

inline constexpr Archive::ArrayId kFixtures = 1;
inline constexpr Archive::ArrayId kSmall = 2;
inline constexpr Archive::ArrayId kScratch = 3;

inline const std::array<Archive::ArrayInfo, 4> &testSectionTable()
{
    using Archive::ArrayInfo;
    static const std::array<ArrayInfo, 4> table{{
        {kFixtures, ArrayInfo::kBinaryForm, QStringLiteral("fixtures"), 0},
        {kSmall, ArrayInfo::kBinaryForm, QStringLiteral("small"), 3},
        {kScratch, ArrayInfo::kTransientBinary, QStringLiteral("scratch"), 0},
        {Archive::kNoArray, 0, QString(), 0},
    }};
    return table;
}

class TestDatabase
{
public:
    explicit TestDatabase(Archive::DatabaseId id = Archive::kNoDatabase)
        : m_id(Archive::createDatabase(Archive::FormatInfo(), testSectionTable(), id))
    {
    }
    ~TestDatabase()
    {
        if (Archive::databaseExists(m_id))
            Archive::closeDatabase(m_id);
    }
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    Archive::DatabaseId id() const { return m_id; }
    Archive::Database &database() const { return Archive::database(m_id); }

private:
    Archive::DatabaseId m_id;
};
