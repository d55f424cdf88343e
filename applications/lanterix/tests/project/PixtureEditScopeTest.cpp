// Edit scopes of pixture containers record which slots changed and merge
// those records into a change log when they end.

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/project/PixtureChangeLog.h"
#include "applications/lanterix/project/PixtureEditScope.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/programming/Pixture.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Kind = PixtureChangeLog::Kind;

constexpr qint32 kContainer = 3;
// Models of 2 and 5 elements.
constexpr qint16 kSmallModel = 1;
constexpr qint16 kLargeModel = 2;

Pixture pixture(quint32 number, qint16 model = -1)
{
    Pixture record;
    record.setNumber(number);
    record.setFixtureModel(model);
    return record;
}

// The slots set in one kind of the log's records for the container.
std::vector<quint32> slotsOf(const PixtureChangeLog &log, Kind kind, qint32 container = kContainer)
{
    std::vector<quint32> slots;
    const PixtureChangeLog::KindMap *changes = log.changesOf(container);
    if (!changes)
        return slots;
    const BitVector *bits = PixtureChangeLog::slotsOf(*changes, kind);
    if (!bits)
        return slots;
    for (auto bit = bits->find_first(); bit != BitVector::npos; bit = bits->find_next(bit))
        slots.push_back(quint32(bit));
    return slots;
}

// A project database with container 3 holding pixtures at slots 0 to 2, and
// two fixture models.
class PixtureEditScopeTest : public ::testing::Test
{
protected:
    PixtureEditScopeTest()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
    {
        Archive::setCurrentDatabase(m_db);
        edit([] {
            for (const auto &[number, elements] : {std::pair{kSmallModel, 2}, std::pair{kLargeModel, 5}}) {
                auto model = Archive::ObjectPtr<FixtureModel>::make();
                for (int i = 0; i < elements; ++i)
                    model->addElement(FixtureModelElement());
                Archive::ObjectId id = Archive::ObjectId(number);
                Archive::createObject(FixtureModel::kArrayId, id, model);
            }
            auto container = Archive::ObjectPtr<PixtureContainer>::make();
            container->setCapacity(PixtureContainer::kStandardCapacity);
            for (quint32 slot = 0; slot < 3; ++slot)
                container->slots().insert(qint32(slot), pixture(slot + 1, kSmallModel), nullptr);
            container->slots().setElementTotal(6);
            Archive::ObjectId id = kContainer;
            Archive::createObject(PixtureContainer::kArrayId, id, container);
        });
    }
    ~PixtureEditScopeTest() override { Archive::closeDatabase(m_db); }

    void edit(const std::function<void()> &change)
    {
        Archive::Transaction transaction(m_db);
        change();
        transaction.commit();
    }

    // Runs `change` on a scope of the container inside a committed transaction.
    void inScope(const std::function<void(PixtureEditScope &)> &change, qint32 container = kContainer)
    {
        edit([&] {
            PixtureEditScope scope(m_log, container);
            change(scope);
        });
    }

    Archive::ConstObjectPtr<PixtureContainer> stored() const
    {
        return Archive::getObject<PixtureContainer>(kContainer);
    }

    Archive::DatabaseId m_db;
    PixtureChangeLog m_log;
};

} // namespace

TEST_F(PixtureEditScopeTest, RemoveThenPlaceInOneSlotKeepsBothKinds)
{
    inScope([](PixtureEditScope &scope) {
        EXPECT_EQ(scope.containerNumber(), kContainer);
        scope.remove(1);
        EXPECT_EQ(scope.slotRecord(1), nullptr);
        EXPECT_EQ(scope.firstFree(), 1);
        EXPECT_EQ(scope.place(-1, pixture(9), nullptr), 1);
        scope.remove(7); // free: nothing recorded
        EXPECT_EQ(scope.place(0, pixture(9), nullptr), -1) << "taken";
    });
    EXPECT_EQ(slotsOf(m_log, PixtureChangeLog::Emptied), std::vector<quint32>{1});
    EXPECT_EQ(slotsOf(m_log, PixtureChangeLog::Filled), std::vector<quint32>{1});
    EXPECT_EQ(stored()->slots().at(1).number(), 9u) << "the copy was committed";
    EXPECT_FALSE(PixtureChangeLog::onlyGeometry(*m_log.changesOf(kContainer)));
}

// A slot set of the scope that is longer than the log's must not lose the
// slots past the log's end when merged.
TEST_F(PixtureEditScopeTest, MergeGrowsTheLogToKeepEverySlot)
{
    inScope([](PixtureEditScope &scope) { scope.place(5, pixture(1), nullptr); });
    ASSERT_EQ(m_log.changesOf(kContainer)->at(PixtureChangeLog::Filled).size(), 1024u);
    inScope([](PixtureEditScope &scope) {
        scope.place(5000, pixture(2), nullptr);
        scope.place(2047, pixture(3), nullptr);
    });
    EXPECT_EQ(slotsOf(m_log, PixtureChangeLog::Filled), (std::vector<quint32>{5, 2047, 5000}));

    // The other way round: a scope set shorter than the log's (the end index
    // dropped in between) ORs into it.
    inScope([](PixtureEditScope &scope) { scope.remove(5000); });
    inScope([](PixtureEditScope &scope) {
        scope.remove(0);
        EXPECT_EQ(scope.records().at(PixtureChangeLog::Emptied).size(), 2048u);
    });
    EXPECT_EQ(slotsOf(m_log, PixtureChangeLog::Emptied), (std::vector<quint32>{0, 5000}));
}

TEST_F(PixtureEditScopeTest, ReplacedContainersTakeNoFurtherRecords)
{
    m_log.containerReplaced(kContainer);
    inScope([](PixtureEditScope &scope) {
        scope.remove(0);
        EXPECT_FALSE(scope.records().empty()) << "the scope records; the log drops it";
    });
    const PixtureChangeLog::KindMap *changes = m_log.changesOf(kContainer);
    ASSERT_NE(changes, nullptr);
    EXPECT_TRUE(PixtureChangeLog::isReplaced(*changes));
    EXPECT_EQ(changes->size(), 1u);

    // A scope that replaced the container overrides what the log held.
    m_log.clear();
    inScope([](PixtureEditScope &scope) { scope.remove(1); });
    inScope([](PixtureEditScope &scope) {
        scope.markContainerReplaced();
        scope.remove(2);
        EXPECT_EQ(scope.records().size(), 1u) << "nothing recorded after Replaced";
    });
    changes = m_log.changesOf(kContainer);
    ASSERT_NE(changes, nullptr);
    EXPECT_TRUE(PixtureChangeLog::isReplaced(*changes));
    EXPECT_EQ(changes->size(), 1u);
}

TEST_F(PixtureEditScopeTest, AMissingContainerGivesAnEmptyScopeThatMergesNothing)
{
    inScope(
        [](PixtureEditScope &scope) {
            EXPECT_EQ(scope.containerNumber(), -1);
            EXPECT_EQ(scope.container(), nullptr);
            EXPECT_EQ(scope.place(-1, pixture(1), nullptr), -1);
            EXPECT_FALSE(scope.editSlot(0));
            EXPECT_EQ(scope.firstFree(), -1);
        },
        40);
    EXPECT_TRUE(m_log.containers().empty());
    EXPECT_THROW({ PixtureEditScope scope(m_log, kContainer); }, Archive::archive_exception) << "no open transaction";
}

// The slot editor changes the record at once and records its kinds on commit.
TEST_F(PixtureEditScopeTest, SlotEditsRecordTheirKinds)
{
    inScope([](PixtureEditScope &scope) {
        std::optional<PixtureSlotEdit> edit = scope.editSlot(0);
        ASSERT_TRUE(edit);
        EXPECT_FALSE(scope.editSlot(9)) << "a free slot";
        edit->setHighByte(0x80);
        EXPECT_EQ(edit->flags(), 0);
        edit->setNumber(0x12345678);
        EXPECT_EQ(edit->number(), 0x345678u);
        EXPECT_EQ(edit->highByte(), 0x80) << "the number keeps the high byte";
        edit->setRotation(90.0f);
        scope.commitSlotEdit(*edit);

        std::optional<PixtureSlotEdit> retype = scope.editSlot(2);
        retype->setFixtureModel(kLargeModel);
        EXPECT_EQ(retype->flags(), PixtureChangeLog::Geometry | PixtureChangeLog::FixtureModel);
        scope.commitSlotEdit(*retype);

        std::optional<PixtureSlotEdit> moved = scope.editSlot(1);
        moved->setPosition(1.5, -2.25);
        EXPECT_EQ(moved->position(), QPointF(1.5, -2.25));
        scope.commitSlotEdit(*moved);
    });
    EXPECT_EQ(slotsOf(m_log, PixtureChangeLog::Geometry), (std::vector<quint32>{0, 1, 2}));
    EXPECT_EQ(slotsOf(m_log, PixtureChangeLog::Number), std::vector<quint32>{0});
    EXPECT_EQ(slotsOf(m_log, PixtureChangeLog::FixtureModel), std::vector<quint32>{2});
    EXPECT_TRUE(slotsOf(m_log, PixtureChangeLog::Filled).empty());
    EXPECT_EQ(stored()->slots().at(0).maxIntensity(), 0x80);
    EXPECT_EQ(stored()->slots().at(1).x(), 98304);
    EXPECT_EQ(stored()->slots().at(2).fixtureModel(), kLargeModel);
    // 2 + 2 + 5 elements: the total follows the retype, so that removing the
    // pixture later subtracts what it added.
    EXPECT_EQ(stored()->elementTotal(), 9);

    m_log.clear();
    inScope([](PixtureEditScope &scope) {
        EXPECT_TRUE(scope.replace(0, pixture(7, kLargeModel)));
        EXPECT_FALSE(scope.replace(9, pixture(7))) << "a free slot";
        std::optional<PixtureSlotEdit> edit = scope.editSlot(1);
        edit->setPosition(0, 0);
        scope.commitSlotEdit(*edit);
    });
    EXPECT_EQ(stored()->elementTotal(), 12);
    EXPECT_EQ(slotsOf(m_log, PixtureChangeLog::Filled), std::vector<quint32>{0});
    EXPECT_FALSE(PixtureChangeLog::onlyGeometry(*m_log.changesOf(kContainer)));

    m_log.clear();
    inScope([](PixtureEditScope &scope) {
        std::optional<PixtureSlotEdit> edit = scope.editSlot(1);
        edit->setRotation(45.0f);
        scope.commitSlotEdit(*edit);
    });
    EXPECT_TRUE(PixtureChangeLog::onlyGeometry(*m_log.changesOf(kContainer)));
}

// A kind's slot set is made as long as the container's end; a slot placed
// past it later must still be recorded for every kind.
TEST_F(PixtureEditScopeTest, KindsRecordSlotsPastTheirSetsEnd)
{
    inScope([](PixtureEditScope &scope) {
        std::optional<PixtureSlotEdit> first = scope.editSlot(0);
        first->setRotation(1.0f);
        scope.commitSlotEdit(*first);
        ASSERT_EQ(scope.records().at(PixtureChangeLog::Geometry).size(), 3u);
        ASSERT_EQ(scope.place(3000, pixture(8), nullptr), 3000);
        std::optional<PixtureSlotEdit> far = scope.editSlot(3000);
        far->setRotation(2.0f);
        scope.commitSlotEdit(*far);
        EXPECT_EQ(scope.nextFree(2), 3);
        EXPECT_EQ(scope.nextFree(2999), 3001);
    });
    EXPECT_EQ(slotsOf(m_log, PixtureChangeLog::Geometry), (std::vector<quint32>{0, 3000}));
}

TEST(PixtureSlotEdit, PositionsRoundToHundredthsThenTruncate)
{
    const struct
    {
        double value;
        qint32 stored;
    } rows[] = {
        {0.123, 7864},   // 0.12 x 65536 = 7864.32
        {0.125, 8519},   // a half rounds away from zero: 0.13
        {-0.125, -8519}, // and truncation goes toward zero
        {1.0, 65536},
        {-3.999, -262144}, // -4.00
        {1e12, std::numeric_limits<qint32>::max()},
        {-1e12, std::numeric_limits<qint32>::min()},
        {std::nan(""), 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(PixtureSlotEdit::toFixedPoint(row.value), row.stored);
    }
}
