// The built-in crossfade paths, effect tables and dimmer curves are created
// inside the caller's edit transaction, only where they are missing.

#include "components/lx_engine/programming/CrossfadePath.h"
#include "components/lx_engine/programming/DimmerCurve.h"
#include "components/lx_engine/programming/FxTable.h"
#include "components/lx_engine/programming/Timeline.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class BuiltInTables : public ::testing::Test
{
protected:
    BuiltInTables()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 4> table{{
            {DimmerCurve::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("dimmercurve"), 32},
            {CrossfadePath::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("crossfadepath"), 16},
            {FxTable::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("fxtable"), 32},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
    }
    ~BuiltInTables() override { Archive::closeDatabase(m_db); }

    void ensureAll()
    {
        Archive::Transaction transaction(m_db);
        CrossfadePath::ensureBuiltIns(m_db);
        FxTable::ensureBuiltIns(m_db);
        DimmerCurve::ensureBuiltIns(m_db);
        transaction.commit();
    }

    // The committed objects of an array, by slot.
    std::vector<const Archive::ObjectBase *> committed(Archive::ArrayId arrayId) const
    {
        std::vector<const Archive::ObjectBase *> objects;
        for (quint32 id = 0; id < Archive::arraySlotCount(arrayId, m_db); ++id)
            objects.push_back(Archive::getObject(arrayId, id, m_db).baseObject());
        return objects;
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

} // namespace

TEST_F(BuiltInTables, FirstPassCreatesEveryTableUnderItsNumberAndName)
{
    ensureAll();
    EXPECT_EQ(Archive::objectCount(CrossfadePath::kArrayId, m_db), 14u);
    EXPECT_EQ(Archive::objectCount(FxTable::kArrayId, m_db), 18u);
    EXPECT_EQ(Archive::objectCount(DimmerCurve::kArrayId, m_db), 8u);

    EXPECT_EQ(Archive::getObject<CrossfadePath>(0, m_db)->name(), QStringLiteral("Default"));
    EXPECT_EQ(Archive::getObject<CrossfadePath>(13, m_db)->name(), QStringLiteral("Intensity First"));
    EXPECT_EQ(Archive::getObject<FxTable>(5, m_db)->name(), QStringLiteral("Cosine"));
    EXPECT_TRUE(Archive::getObject<FxTable>(17, m_db)->name().isEmpty());
    EXPECT_EQ(Archive::getObject<DimmerCurve>(2, m_db)->name(), QStringLiteral("5% Preheat"));
    EXPECT_EQ(Archive::getObject<DimmerCurve>(7, m_db)->name(), QStringLiteral("Square Law"));
    EXPECT_TRUE(CrossfadePath::builtInName(14).isEmpty());
}

TEST_F(BuiltInTables, SecondPassChangesNothing)
{
    ensureAll();
    Archive::database(m_db).setModified(false);
    const auto paths = committed(CrossfadePath::kArrayId);
    const auto tables = committed(FxTable::kArrayId);
    const auto curves = committed(DimmerCurve::kArrayId);

    ensureAll();
    EXPECT_FALSE(Archive::database(m_db).isModified());
    EXPECT_EQ(committed(CrossfadePath::kArrayId), paths);
    EXPECT_EQ(committed(FxTable::kArrayId), tables);
    EXPECT_EQ(committed(DimmerCurve::kArrayId), curves);
}

TEST_F(BuiltInTables, OnlyMissingEntriesAreCreatedAndChangedOnesKept)
{
    {
        Archive::Transaction transaction(m_db);
        auto renamed = Archive::ObjectPtr<DimmerCurve>::make();
        renamed->setName(QStringLiteral("My curve"));
        Archive::ObjectId id = 3;
        Archive::createObject(DimmerCurve::kArrayId, id, renamed, m_db);
        transaction.commit();
    }
    ensureAll();
    EXPECT_EQ(Archive::objectCount(DimmerCurve::kArrayId, m_db), 8u);
    EXPECT_EQ(Archive::getObject<DimmerCurve>(3, m_db)->name(), QStringLiteral("My curve"));
    EXPECT_EQ(Archive::getObject<DimmerCurve>(4, m_db)->name(), QStringLiteral("Accelerate"));
}

TEST_F(BuiltInTables, ObjectOfAnotherClassAtABuiltInNumberFailsTheEdit)
{
    {
        Archive::Transaction transaction(m_db);
        Archive::ObjectId id = 5;
        Archive::createObject(FxTable::kArrayId, id, Archive::ObjectPtr<Timeline>::make(), m_db);
        transaction.commit();
    }
    Archive::Transaction transaction(m_db);
    try {
        FxTable::ensureBuiltIns(m_db);
        ADD_FAILURE() << "no exception";
    } catch (const Archive::archive_exception &error) {
        EXPECT_EQ(error.code(), Archive::archive_exception::kIdAllocationFailedOnAdd);
    }
    transaction.rollback();
    EXPECT_EQ(Archive::objectCount(FxTable::kArrayId, m_db), 1u);
}

TEST_F(BuiltInTables, OutsideATransactionNothingIsCreated)
{
    try {
        CrossfadePath::ensureBuiltIns(m_db);
        ADD_FAILURE() << "no exception";
    } catch (const Archive::archive_exception &error) {
        EXPECT_EQ(error.code(), Archive::archive_exception::kTransactionNotStarted);
    }
    EXPECT_EQ(Archive::objectCount(CrossfadePath::kArrayId, m_db), 0u);
}
