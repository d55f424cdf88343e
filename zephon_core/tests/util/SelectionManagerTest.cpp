#include "zephon_core/util/SelectionManager.h"

#include "zephon_core/util/BitVectorHelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <QtTest/QSignalSpy>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

static void PrintTo(const IdChangeSet &set, std::ostream *os)
{
    *os << '{';
    for (const auto &[kind, bits] : set.kinds()) {
        *os << ' ' << kind << ":[";
        for (std::size_t n = bits.find_first(); n != BitVector::npos; n = bits.find_next(n))
            *os << ' ' << n;
        *os << " ]";
    }
    *os << " }";
}

namespace {

constexpr quint32 kFixtures = 2;
constexpr quint32 kScenes = 6;
constexpr quint32 kPages = 24;
constexpr quint32 kUnregistered = 99;

using Kind = std::pair<quint32, std::initializer_list<std::size_t>>;

IdChangeSet changeSet(std::initializer_list<Kind> kinds)
{
    IdChangeSet set;
    for (const auto &[kind, numbers] : kinds) {
        BitVector &bits = set.bitsOf(kind);
        for (std::size_t n : numbers)
            setBitGrowing(bits, n, true);
    }
    return set;
}

BitVector bitsOf(std::size_t count, std::initializer_list<std::size_t> numbers)
{
    BitVector bits(count);
    for (std::size_t n : numbers)
        bits.set(n);
    return bits;
}

// Records the batch hooks, and (through a connection) the announcements, in
// the order they happen.
class RecordingSelectionManager : public SelectionManager
{
public:
    explicit RecordingSelectionManager(QObject *parent = nullptr)
        : SelectionManager({{kFixtures, 100}, {kScenes, 40}, {kPages, 64}, {kScenes, 5}}, parent)
    {
        connect(this, &SelectionManager::selectionChanged, this,
                [this](const IdChangeSet &, const IdChangeSet &) { events.push_back("changed"); });
    }

    std::vector<std::string> events;

protected:
    void beginBatch() override { events.push_back("begin"); }
    void endBatch() override { events.push_back(isLocked() ? "end(locked)" : "end"); }
    void prepareSelectionChange(IdChangeSet &deselected, IdChangeSet &selected) override
    {
        events.push_back(deselected.isEmpty() && selected.isEmpty() ? "prepare(empty)" : "prepare");
    }
};

class SelectionManagerTest : public testing::Test
{
protected:
    // The (deselected, selected) of announcement `i`.
    std::pair<IdChangeSet, IdChangeSet> change(qsizetype i) const
    {
        return {qvariant_cast<IdChangeSet>(spy.at(i).at(0)), qvariant_cast<IdChangeSet>(spy.at(i).at(1))};
    }

    RecordingSelectionManager manager;
    QSignalSpy spy{&manager, &SelectionManager::selectionChanged};
};

// Collects Qt warnings while alive.
class WarningCatcher
{
public:
    WarningCatcher() { s_previous = qInstallMessageHandler(&WarningCatcher::handle); }
    ~WarningCatcher()
    {
        qInstallMessageHandler(s_previous);
        s_messages.clear();
    }
    const QStringList &messages() const { return s_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            s_messages.append(message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_messages;
};

} // namespace

TEST_F(SelectionManagerTest, KeepsOneBitSetPerKind)
{
    manager.select(kFixtures, 5, SelectionManager::Select);
    manager.select(kScenes, 7, SelectionManager::Select);

    EXPECT_EQ(manager.selection(kFixtures), bitsOf(100, {5}));
    EXPECT_EQ(manager.selection(kScenes), bitsOf(40, {7})); // the first capacity listed counts
    EXPECT_EQ(manager.selection(kPages), BitVector(64));
    EXPECT_TRUE(manager.selection(kUnregistered).empty());

    EXPECT_TRUE(manager.isSelected(kFixtures, 5));
    EXPECT_FALSE(manager.isSelected(kFixtures, 7));
    EXPECT_FALSE(manager.isSelected(kScenes, 5));
    EXPECT_TRUE(manager.isSelected(kScenes, -1));
    EXPECT_FALSE(manager.isSelected(kPages, -1)); // nothing of the kind selected
    EXPECT_FALSE(manager.isSelected(kUnregistered, -1));
    EXPECT_FALSE(manager.isSelected(kFixtures, 100)); // at the capacity

    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(change(0), std::make_pair(IdChangeSet(), changeSet({{kFixtures, {5}}})));
    EXPECT_EQ(change(1), std::make_pair(IdChangeSet(), changeSet({{kScenes, {7}}})));
}

TEST_F(SelectionManagerTest, LockedChangesAreAnnouncedOnceAfterEndBatch)
{
    manager.lock();
    manager.lock();
    manager.select(kFixtures, 3, SelectionManager::Select);
    manager.select(kPages, 4, SelectionManager::Select);
    manager.unlock();
    EXPECT_EQ(spy.size(), 0);
    EXPECT_TRUE(manager.isSelected(kFixtures, 3)); // the selection itself changes at once
    manager.unlock();

    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(change(0), std::make_pair(IdChangeSet(), changeSet({{kFixtures, {3}}, {kPages, {4}}})));
    EXPECT_EQ(manager.events, (std::vector<std::string>{"begin", "end", "prepare", "changed"}));
}

TEST_F(SelectionManagerTest, BatchAnnouncesOnlyTheNetChange)
{
    manager.select(kFixtures, bitsOf(100, {1, 2}), SelectionManager::Select);
    manager.select(kScenes, 9, SelectionManager::Select);
    spy.clear();
    manager.events.clear();

    manager.lock();
    manager.select(kFixtures, 5, SelectionManager::Select);   // selected and
    manager.select(kFixtures, 5, SelectionManager::Deselect); // deselected: in neither set
    manager.select(kFixtures, 1, SelectionManager::Deselect); // back and forth and back:
    manager.select(kFixtures, 1, SelectionManager::Select);   // deselected in the end
    manager.select(kFixtures, 1, SelectionManager::Deselect);
    manager.select(kFixtures, bitsOf(100, {2, 3}), SelectionManager::Clear | SelectionManager::Select);
    manager.select(kScenes, 9, SelectionManager::Deselect);   // undone in the same batch
    manager.select(kScenes, 9, SelectionManager::Select);
    manager.unlock();

    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(change(0), std::make_pair(changeSet({{kFixtures, {1}}}), changeSet({{kFixtures, {3}}})));
    EXPECT_EQ(manager.selection(kFixtures), bitsOf(100, {2, 3}));
}

TEST_F(SelectionManagerTest, BatchThatChangesNothingNetAnnouncesNothing)
{
    manager.lock();
    manager.select(kFixtures, 5, SelectionManager::Select);
    manager.select(kFixtures, 5, SelectionManager::Deselect);
    manager.unlock();
    EXPECT_EQ(spy.size(), 0);
    EXPECT_EQ(manager.events, (std::vector<std::string>{"begin", "end", "prepare(empty)"}));

    // A batch with no change at all does not even prepare.
    manager.events.clear();
    manager.lock();
    manager.unlock();
    EXPECT_EQ(manager.events, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(SelectionManagerTest, ClearSelectOfTheOnlySelectedObjectChangesNothing)
{
    manager.select(kFixtures, 7, SelectionManager::Select);
    spy.clear();
    manager.select(kFixtures, 7, SelectionManager::Clear | SelectionManager::Select);
    EXPECT_EQ(spy.size(), 0);

    manager.select(kFixtures, 8, SelectionManager::Select);
    spy.clear();
    manager.select(kFixtures, 7, SelectionManager::Clear | SelectionManager::Select);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(change(0), std::make_pair(changeSet({{kFixtures, {8}}}), IdChangeSet()));
    EXPECT_EQ(manager.selection(kFixtures), bitsOf(100, {7}));
}

TEST_F(SelectionManagerTest, BitSetFormTogglesAndSingleFormDoesNot)
{
    manager.select(kFixtures, 2, SelectionManager::Select);
    spy.clear();
    manager.select(kFixtures, bitsOf(100, {1, 2}), SelectionManager::Select | SelectionManager::Deselect);
    EXPECT_EQ(manager.selection(kFixtures), bitsOf(100, {1}));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(change(0), std::make_pair(changeSet({{kFixtures, {2}}}), changeSet({{kFixtures, {1}}})));

    // Select | Deselect on one object selects it; a selected object stays.
    manager.select(kFixtures, 1, SelectionManager::Select | SelectionManager::Deselect);
    EXPECT_EQ(manager.selection(kFixtures), bitsOf(100, {1}));
    EXPECT_EQ(spy.size(), 1);

    // Deselect alone leaves unselected objects alone.
    manager.select(kFixtures, bitsOf(100, {1, 4}), SelectionManager::Deselect);
    EXPECT_EQ(manager.selection(kFixtures), BitVector(100));
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(change(1), std::make_pair(changeSet({{kFixtures, {1}}}), IdChangeSet()));
}

TEST_F(SelectionManagerTest, RequestsOutsideTheKindsAndCapacitiesChangeNothing)
{
    manager.select(kScenes, bitsOf(40, {3}), SelectionManager::Select);
    spy.clear();
    const struct
    {
        const char *name;
        std::function<void()> request;
    } cases[] = {
        {"bit beyond the capacity", [&] { manager.select(kScenes, makeBitset(100, 70), SelectionManager::Select); }},
        {"object beyond the capacity", [&] { manager.select(kScenes, 70, SelectionManager::Select); }},
        {"object -1", [&] { manager.select(kScenes, -1, SelectionManager::Clear | SelectionManager::Select); }},
        {"kind -1", [&] { manager.select(SelectionManager::kAllKinds, bitsOf(40, {1}), SelectionManager::Clear | SelectionManager::Select); }},
        {"bit set of no bits", [&] { manager.select(kScenes, BitVector(), SelectionManager::Clear); }},
        {"unregistered kind", [&] { manager.select(kUnregistered, bitsOf(40, {1}), SelectionManager::Select); }},
        {"clear of an empty kind", [&] { manager.clearSelection(kPages); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.request();
        EXPECT_EQ(manager.selection(kScenes), bitsOf(40, {3}));
        EXPECT_EQ(spy.size(), 0);
    }
    // An all-clear bit set still has bits: with Clear it empties the kind.
    manager.select(kScenes, BitVector(40), SelectionManager::Clear | SelectionManager::Select);
    EXPECT_FALSE(manager.isSelected(kScenes, -1));
    EXPECT_EQ(spy.size(), 1);
}

TEST_F(SelectionManagerTest, ClearSelectionOfEveryKindIsOneAnnouncement)
{
    manager.select(kFixtures, bitsOf(100, {1, 99}), SelectionManager::Select);
    manager.select(kPages, 63, SelectionManager::Select);
    spy.clear();
    manager.clearSelection(SelectionManager::kAllKinds);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(change(0), std::make_pair(changeSet({{kFixtures, {1, 99}}, {kPages, {63}}}), IdChangeSet()));
    EXPECT_FALSE(manager.isSelected(kFixtures, -1));
    EXPECT_FALSE(manager.isSelected(kPages, -1));
}

TEST_F(SelectionManagerTest, UnbalancedUnlockWarnsAndChangesNothing)
{
    const WarningCatcher warnings;
    manager.unlock();
    EXPECT_EQ(warnings.messages(), QStringList{QStringLiteral("Unbalanced locking of selection manager")});
    EXPECT_TRUE(manager.events.empty());
    EXPECT_FALSE(manager.isLocked());
    // The count stayed at 0: the next lock starts a batch and holds changes back.
    manager.lock();
    manager.select(kFixtures, 1, SelectionManager::Select);
    EXPECT_EQ(spy.size(), 0);
    manager.unlock();
    EXPECT_EQ(spy.size(), 1);
    EXPECT_EQ(manager.events, (std::vector<std::string>{"begin", "end", "prepare", "changed"}));
}

TEST_F(SelectionManagerTest, HandlerMayChangeTheSelectionAgain)
{
    QObject context;
    QObject::connect(&manager, &SelectionManager::selectionChanged, &context,
                     [this](const IdChangeSet &, const IdChangeSet &selected) {
                         if (selected.contains(kFixtures))
                             manager.select(kScenes, 4, SelectionManager::Select);
                     });
    manager.select(kFixtures, 1, SelectionManager::Select);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(change(0), std::make_pair(IdChangeSet(), changeSet({{kFixtures, {1}}})));
    EXPECT_EQ(change(1), std::make_pair(IdChangeSet(), changeSet({{kScenes, {4}}})));
}

TEST(SelectionManagerSingleIndex, NamesTheOnlySetBit)
{
    const struct
    {
        const char *name;
        BitVector bits;
        int expected;
    } cases[] = {
        {"empty set", BitVector(), -1},
        {"none set", BitVector(64), -1},
        {"one", bitsOf(64, {37}), 37},
        {"last bit", bitsOf(65, {64}), 64},
        {"two", bitsOf(64, {3, 40}), -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectionManager::singleSelectedIndex(c.bits), c.expected);
    }
}
