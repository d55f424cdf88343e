// The KiNET power-supply migration: supplies without a user number are
// numbered (before 34), and stored model indexes become model fields
// (before 101).

#include "applications/common/appengine/KinetPowerSupplyFixups.h"

#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArrayIterator.h"

#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class KinetPowerSupplyFixups : public FixupTestDatabase
{
protected:
    quint32 addSupply(quint32 number, Archive::ObjectId id = Archive::kAnyObject)
    {
        KinetPowerSupply supply(QStringLiteral("As stored"), 5, 1, false);
        supply.setNumber(number);
        return add(supply, id);
    }

    void run(quint16 version)
    {
        inTransaction([&] { fixupKinetPowerSupplies(m_catalogue, version, m_db, m_legacy); });
    }

    std::vector<quint32> numbers() const
    {
        std::vector<quint32> result;
        Archive::ArrayIterator<KinetPowerSupply> it = Archive::arrayIterator(KinetPowerSupply::kArrayId, m_db);
        while (it.next())
            result.push_back(it->number());
        return result;
    }

    const KinetPowerSupplyLibrary m_catalogue{KinetPowerSupplyLibrary::builtInPath()};
    LegacyStreamedData m_legacy;
};

TEST_F(KinetPowerSupplyFixups, StoredModelIndexesBecomeModelFields)
{
    const struct
    {
        quint32 index;
        const char *name;
        quint32 ports;
        quint8 protocol;
        bool chromasic;
    } rows[] = {
        {9, "sPDS-480ca 7.5V", 16, 2, true},
        {0, "PDS-150e", 1, 1, false},
        {3, "PDS-60 24V DMX/Ethernet", 1, 2, false}, // the slash in the key does not matter
        {8, "sPDS-60ca 24V DMX/Ethernet", 2, 2, true}, // the table's ports, not the catalogue's
        {14, "As stored", 2, 2, true},                 // no catalogue row: the name stays
        {19, "IntelliPower Interface", 1, 2, true},
        {20, "As stored", 0, 2, false},
        {25, "As stored", 0, 2, false},
        {0xFFFFFFFF, "As stored", 0, 2, false}, // a negative index is out of the table too
    };
    std::vector<quint32> ids;
    for (const auto &row : rows) {
        ids.push_back(addSupply(1));
        m_legacy.kinetPowerSupplyModels[ids.back()] = row.index;
    }
    const quint32 untouched = addSupply(1);

    run(99);

    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].index);
        const auto supply = get<KinetPowerSupply>(ids[i]);
        EXPECT_EQ(supply->type(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(supply->portCount(), rows[i].ports);
        EXPECT_EQ(supply->kinetVersion(), rows[i].protocol);
        EXPECT_EQ(supply->chromasic(), rows[i].chromasic);
    }
    const auto other = get<KinetPowerSupply>(untouched);
    EXPECT_EQ(other->portCount(), 5u);
    EXPECT_EQ(other->kinetVersion(), 1);
}

TEST_F(KinetPowerSupplyFixups, ModelsAreConvertedBeforeVersion101Only)
{
    const quint32 supply = addSupply(1);
    m_legacy.kinetPowerSupplyModels[supply] = 9;

    run(101);
    EXPECT_EQ(get<KinetPowerSupply>(supply)->portCount(), 5u);
    run(100);
    EXPECT_EQ(get<KinetPowerSupply>(supply)->portCount(), 16u);
}

TEST_F(KinetPowerSupplyFixups, UnnumberedSuppliesTakeTheNextFreeNumberBefore34)
{
    for (const quint32 number : {4u, 2u, 0u})
        addSupply(number);
    run(34);
    EXPECT_EQ(numbers(), (std::vector<quint32>{4, 2, 0}));
    run(33);
    EXPECT_EQ(numbers(), (std::vector<quint32>{4, 2, 3}));
}

TEST_F(KinetPowerSupplyFixups, NumberingStartsAfterTheLastNumberTaken)
{
    for (const quint32 number : {0u, 4u, 0u, 2u, 0u, 3u})
        addSupply(number);
    run(33);
    EXPECT_EQ(numbers(), (std::vector<quint32>{5, 4, 6, 2, 7, 3}));
}

TEST_F(KinetPowerSupplyFixups, CurrentProjectIsLeftAsLoaded)
{
    const quint32 supply = addSupply(0);
    m_legacy.kinetPowerSupplyModels[supply] = 9; // never filled for a current project
    run(780);
    EXPECT_EQ(get<KinetPowerSupply>(supply)->number(), 0u);
    EXPECT_EQ(get<KinetPowerSupply>(supply)->type(), QStringLiteral("As stored"));
}

} // namespace
