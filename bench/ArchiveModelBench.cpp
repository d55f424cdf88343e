// The list models over one array of 60,000 objects named "Fixture 1" to
// "Fixture 60000" in a fixed random order:
//  - BM_SelectAllAndSortThroughModels: a click that selects every object: the
//    selection manager selects all 60,000, the selection filter over the
//    list model follows the change, and the sort model behind it sorts the
//    60,000 names naturally. The aim is under 100 ms.
//  - BM_SelectAllOverSortedList: the same click with the list sorted once
//    beneath the selection filter, so only the filter works.
//  - BM_SortThroughSortModel: the sort model alone sorting the whole list.
//  - BM_FillModel: a model reset that reads all 60,000 objects.

#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "zephon_core/util/ArchiveObjectModel.h"
#include "zephon_core/util/ArchiveObjectSortFilterModel.h"
#include "zephon_core/util/BitVector.h"
#include "zephon_core/util/SelectionFilterModel.h"
#include "zephon_core/util/SelectionManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr Archive::ArrayId kFixtureArray = 2;
constexpr quint32 kFixtureKind = 2;
constexpr int kObjects = 60000;

class BenchNamedObject : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 62501;
    static constexpr Archive::ArrayId kArrayId = kFixtureArray;

    explicit BenchNamedObject(QString name = {}) : m_name(std::move(name)) {}
    const QString &name() const { return m_name; }
    void load(InStream &stream) override { stream >> m_name; }
    void save(OutStream &stream) const override { stream << m_name; }
    int typeId() const override { return kTypeCode; }
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<BenchNamedObject>(*this); }

private:
    QString m_name;
};

const Archive::TypeRegistration s_registration{BenchNamedObject::kTypeCode, "BenchNamedObject",
                                               &Archive::factoryOf<BenchNamedObject>};

// The list model of the fixture array, as the item-model subsystems write one.
class BenchFixtureModel : public ArchiveObjectModel
{
public:
    explicit BenchFixtureModel(Archive::DatabaseId databaseId)
        : ArchiveObjectModel(nullptr)
        , m_databaseId(databaseId)
        , m_transponder(new Archive::ArrayTransponder(kFixtureArray, databaseId, this))
    {
        m_transponder->setCallback([this](const Archive::ArrayChangeSignal &signal) {
            applyChanges(signal, [this](Archive::ObjectId id) {
                const auto object = Archive::getObject<BenchNamedObject>(id, m_databaseId);
                return object ? object->name() : QString();
            });
        });
        refill();
    }

    void refill()
    {
        std::vector<ArchiveObjectRow> rows;
        rows.reserve(kObjects);
        Archive::ArrayIterator<BenchNamedObject> it = Archive::arrayIterator(kFixtureArray, m_databaseId);
        while (it.next())
            rows.push_back(ArchiveObjectRow{it->objectId(), it->name(), it.current()});
        resetRows(std::move(rows));
    }

private:
    Archive::DatabaseId m_databaseId;
    Archive::ArrayTransponder *m_transponder; // child
};

// A database whose fixture array holds objects 0 to 59,999, named "Fixture
// 1" to "Fixture 60000" in a fixed random order.
class FixtureDatabase
{
public:
    FixtureDatabase()
    {
        const std::array<Archive::ArrayInfo, 1> table{
            {{kFixtureArray, Archive::ArrayInfo::kTransientBinary, QStringLiteral("fixtures"), 0}}};
        m_id = Archive::createDatabase(Archive::FormatInfo(), table);
        std::vector<int> numbers(kObjects);
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), std::mt19937(2016));
        Archive::Transaction transaction(m_id);
        for (int number : numbers) {
            Archive::ObjectId id = Archive::kAnyObject;
            Archive::createObject(kFixtureArray, id,
                                  Archive::ObjectPtr<BenchNamedObject>::make(QStringLiteral("Fixture %1").arg(number)),
                                  m_id);
        }
        transaction.commit();
    }
    ~FixtureDatabase() { Archive::closeDatabase(m_id); }

    Archive::DatabaseId id() const { return m_id; }

private:
    Archive::DatabaseId m_id;
};

bool sortedAsExpected(const QAbstractItemModel &model)
{
    return model.rowCount() == kObjects && model.index(0, 0).data().toString() == QLatin1String("Fixture 1")
        && model.index(1, 0).data().toString() == QLatin1String("Fixture 2")
        && model.index(kObjects - 1, 0).data().toString() == QLatin1String("Fixture 60000");
}

void BM_SelectAllAndSortThroughModels(benchmark::State &state)
{
    FixtureDatabase db;
    BenchFixtureModel model(db.id());
    SelectionManager manager({{kFixtureKind, kObjects}}, nullptr);
    SelectionFilterModel selected(&manager, qint32(kFixtureKind), nullptr);
    selected.setSourceModel(&model);
    QObject::connect(&manager, &SelectionManager::selectionChanged, &selected,
                     &SelectionFilterModel::onSelectionChanged);
    ArchiveObjectSortFilterModel sorted(nullptr);
    sorted.setSourceModel(&selected);
    sorted.sort(0);
    BitVector all(kObjects);
    all.set();
    benchmark::DoNotOptimize(sorted.rowCount());

    for (auto _ : state) {
        state.PauseTiming();
        manager.clearSelection(kFixtureKind);
        state.ResumeTiming();
        manager.select(kFixtureKind, all, SelectionManager::Clear | SelectionManager::Select);
    }
    if (!sortedAsExpected(sorted))
        state.SkipWithError("the sort model does not show the 60,000 names in natural order");
}

// The other arrangement: the list sorted once beneath the selection filter,
// so that a click only refilters the sorted rows.
void BM_SelectAllOverSortedList(benchmark::State &state)
{
    FixtureDatabase db;
    BenchFixtureModel model(db.id());
    ArchiveObjectSortFilterModel sorted(nullptr);
    sorted.setSourceModel(&model);
    sorted.sort(0);
    SelectionManager manager({{kFixtureKind, kObjects}}, nullptr);
    SelectionFilterModel selected(&manager, qint32(kFixtureKind), nullptr);
    selected.setSourceModel(&sorted);
    QObject::connect(&manager, &SelectionManager::selectionChanged, &selected,
                     &SelectionFilterModel::onSelectionChanged);
    BitVector all(kObjects);
    all.set();
    // A proxy maps rows only once someone asks for them; a view asks at once.
    benchmark::DoNotOptimize(selected.rowCount());

    for (auto _ : state) {
        state.PauseTiming();
        manager.clearSelection(kFixtureKind);
        state.ResumeTiming();
        manager.select(kFixtureKind, all, SelectionManager::Clear | SelectionManager::Select);
    }
    if (!sortedAsExpected(selected))
        state.SkipWithError("the selection filter does not show the 60,000 names in natural order");
}

void BM_SortThroughSortModel(benchmark::State &state)
{
    FixtureDatabase db;
    BenchFixtureModel model(db.id());
    ArchiveObjectSortFilterModel sorted(nullptr);
    sorted.setSourceModel(&model);
    for (auto _ : state) {
        state.PauseTiming();
        sorted.sort(-1);
        state.ResumeTiming();
        sorted.sort(0);
    }
    if (!sortedAsExpected(sorted))
        state.SkipWithError("the sort model does not show the 60,000 names in natural order");
}

void BM_FillModel(benchmark::State &state)
{
    FixtureDatabase db;
    BenchFixtureModel model(db.id());
    for (auto _ : state)
        model.refill();
    benchmark::DoNotOptimize(model.rowCount());
}

} // namespace

BENCHMARK(BM_SelectAllAndSortThroughModels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllOverSortedList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortThroughSortModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillModel)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
