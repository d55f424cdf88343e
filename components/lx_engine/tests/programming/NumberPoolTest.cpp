#include "components/lx_engine/programming/NumberPool.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr quint32 kTop = NumberPool::kDefaultSize - 1;

QByteArray storeBinary(const NumberPool &pool)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
    stream.setDevice(&buffer);
    Archive::writeValue(stream, pool);
    stream.setDevice(nullptr);
    return bytes;
}

NumberPool restoreBinary(const QByteArray &bytes)
{
    NumberPool pool(0);
    const auto failure = ArchiveRoundTrip::readFailure(bytes, [&](InStream &in) { Archive::readValue(in, pool); });
    EXPECT_FALSE(failure) << *failure;
    return pool;
}

// A stored pool built by hand: the free bits of `size` numbers with
// `takenNumbers` clear, then the three header values as given.
NumberPool loadStored(quint32 size, const std::vector<quint32> &takenNumbers, qint32 hint, qint32 taken,
                      qint32 storedSize)
{
    BitVector bits(size);
    bits.set();
    for (quint32 number : takenNumbers)
        bits.reset(number);
    LegacyStreamBuilder stored(780);
    stored.begin(NumberPool::kRecordTag) << bits << hint << taken << storedSize;
    stored.end(NumberPool::kRecordTag);
    return stored.loadRecord<NumberPool>();
}

} // namespace

TEST(NumberPool, TakeNextStartsAboveTheHintAndWraps)
{
    NumberPool pool;
    EXPECT_EQ(pool.peekNext(), 1u);
    EXPECT_EQ(pool.takeNext(), 1u);
    EXPECT_EQ(pool.takeNext(), 2u);
    pool.release(1);
    EXPECT_EQ(pool.takenCount(), 2);
    EXPECT_EQ(pool.peekNext(), 3u) << "the search starts above the hint";
    EXPECT_EQ(pool.takeNext(), 3u);

    pool.take(kTop - 1, true);
    EXPECT_EQ(pool.takeNext(), kTop);
    EXPECT_EQ(pool.searchHint(), 0) << "the top number moves the hint to 0";
    EXPECT_EQ(pool.takeNext(), 1u) << "wraps to the lowest free number";
    EXPECT_EQ(pool.takenCount(), 6);
}

TEST(NumberPool, TakeAndReleaseKeepTheCountTrue)
{
    struct Row
    {
        const char *name;
        std::function<void(NumberPool &)> act;
        qint32 takenCount;
        qint32 hint;
    };
    const std::vector<Row> rows{
        {"take counts a free number", [](NumberPool &p) { p.take(7, false); }, 2, 0},
        {"take moves the hint", [](NumberPool &p) { p.take(7, true); }, 2, 7},
        {"take of the top number with moveHint sets the hint to 0",
         [](NumberPool &p) { p.take(5, true); p.take(kTop, true); }, 3, 0},
        {"taking a number twice counts it once", [](NumberPool &p) { p.take(7, false); p.take(7, false); }, 2, 0},
        {"take outside the pool changes nothing", [](NumberPool &p) { p.take(NumberPool::kDefaultSize, true); }, 1, 0},
        {"take of 0 changes nothing", [](NumberPool &p) { p.take(0, false); }, 1, 0},
        {"release of a free number changes nothing", [](NumberPool &p) { p.release(9); }, 1, 0},
        {"release of 0 keeps it taken", [](NumberPool &p) { p.release(0); }, 1, 0},
        {"release outside the pool changes nothing", [](NumberPool &p) { p.release(0xFFFFFFFFu); }, 1, 0},
        {"reset frees all but 0 and keeps the hint",
         [](NumberPool &p) { p.take(4, true); p.take(6, false); p.reset(); }, 1, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        NumberPool pool;
        row.act(pool);
        EXPECT_EQ(pool.takenCount(), row.takenCount);
        EXPECT_EQ(pool.searchHint(), row.hint);
        EXPECT_EQ(quint32(pool.takenCount()), pool.size() - pool.freeBits().count());
        EXPECT_FALSE(pool.isFree(0));
    }
}

// The take tells its caller why nothing was counted, so that a caller
// reading numbers from a file can report them.
TEST(NumberPool, TakeReportsWhatItDid)
{
    NumberPool pool(10);
    EXPECT_EQ(pool.take(7, false), NumberPool::TakeResult::Taken);
    EXPECT_EQ(pool.take(7, false), NumberPool::TakeResult::AlreadyTaken);
    EXPECT_EQ(pool.take(0, false), NumberPool::TakeResult::AlreadyTaken);
    EXPECT_EQ(pool.take(10, false), NumberPool::TakeResult::OutOfRange);
    EXPECT_EQ(pool.take(0xFFFFFFFFu, true), NumberPool::TakeResult::OutOfRange);
    EXPECT_EQ(pool.takenCount(), 2);
    EXPECT_EQ(pool.searchHint(), 0);
}

TEST(NumberPool, FindFreeBothWays)
{
    NumberPool pool;
    for (quint32 n = 1; n <= 10; ++n)
        pool.take(n, false);
    struct Row
    {
        quint32 from;
        bool forward;
        quint32 expected;
    };
    const Row rows[] = {
        {1, false, kTop},     // below 1 only 0, taken: wraps to the top
        {0, false, kTop},     // from 0 wraps at once
        {20, false, 19},      // the nearest below
        {12, false, 11},      // 11 is the first free number below 12
        {2, true, 11},        // the lowest free above
        {kTop, true, 11},     // nothing above the top: lowest above 0
        {0xFFFFFFFFu, true, 11},
        {0xFFFFFFFFu, false, kTop},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << (row.forward ? " forward" : " backward"));
        EXPECT_EQ(pool.findFree(row.from, row.forward), row.expected);
    }
}

TEST(NumberPool, FullPoolAnswersZero)
{
    NumberPool pool(4); // numbers 1 to 3
    EXPECT_EQ(pool.takeNext(), 1u);
    EXPECT_EQ(pool.takeNext(), 2u);
    EXPECT_EQ(pool.takeNext(), 3u);
    EXPECT_EQ(pool.searchHint(), 0);
    EXPECT_TRUE(pool.isFull());
    EXPECT_EQ(pool.takeNext(), 0u);
    EXPECT_EQ(pool.peekNext(), 0u);
    EXPECT_EQ(pool.findFree(1, true), 0u);
    EXPECT_EQ(pool.findFree(1, false), 0u);
    EXPECT_EQ(pool.takenCount(), 4);

    NumberPool empty(0);
    EXPECT_EQ(empty.takeNext(), 0u);
    EXPECT_EQ(empty.findFree(0, false), 0u);
    NumberPool single(1);
    EXPECT_EQ(single.takeNext(), 0u) << "0 is never handed out";
}

TEST(NumberPool, CompactBitsetTest)
{
    BitVector bits(10);
    bits.set(3);
    EXPECT_TRUE(compactBitsetTest(bits, 3));
    EXPECT_FALSE(compactBitsetTest(bits, 4));
    EXPECT_FALSE(compactBitsetTest(bits, 10));
    EXPECT_FALSE(compactBitsetTest(bits, std::size_t(-1)));
    EXPECT_FALSE(compactBitsetTest(BitVector(), 0));
}

TEST(NumberPool, RoundTripsInBothStreams)
{
    NumberPool pool(300);
    pool.take(5, true);
    pool.take(299, false);
    pool.takeNext();
    const NumberPool binary = restoreBinary(storeBinary(pool));
    EXPECT_EQ(binary, pool);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(pool), pool);
    EXPECT_EQ(restoreBinary(storeBinary(NumberPool())), NumberPool());
}

TEST(NumberPool, GoldenBytes)
{
    NumberPool pool(9);
    pool.take(3, true);
    const QByteArray expected = QByteArray::fromHex("00fe"       // element FreeUserNumbers (254)
                                                    "0018"       // element bitvector (24)
                                                    "00000009"   // 9 bits
                                                    "f601"       // 1-8 free but 3, 0 taken
                                                    "00000003"   // hint
                                                    "00000002"   // taken count
                                                    "00000009"); // size
    EXPECT_EQ(storeBinary(pool).toHex(), expected.toHex());
    EXPECT_EQ(restoreBinary(expected), pool);
}

TEST(NumberPool, LoadTrustsTheBitsOverAHostileHeader)
{
    struct Row
    {
        const char *name;
        qint32 hint;
        qint32 taken;
        qint32 size;
        bool zeroFree;
        qint32 expectedHint;
    };
    const Row rows[] = {
        {"consistent header", 4, 3, 10, false, 4},
        {"taken count claims full", 4, 10, 10, false, 4},
        {"taken count negative", 4, -5, 10, false, 4},
        {"size larger than the bits", 4, 3, 1000000, false, 4},
        {"hint past the pool", 50, 3, 10, false, 0},
        {"hint negative", -2, 3, 10, false, 0},
        {"number 0 stored free", 4, 2, 10, true, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<quint32> taken{2, 7};
        if (!row.zeroFree)
            taken.push_back(0);
        const NumberPool pool = loadStored(10, taken, row.hint, row.taken, row.size);
        EXPECT_EQ(pool.size(), 10);
        EXPECT_EQ(pool.takenCount(), 3);
        EXPECT_EQ(pool.searchHint(), row.expectedHint);
        EXPECT_FALSE(pool.isFree(0));
        EXPECT_FALSE(pool.isFull());
        NumberPool copy = pool;
        EXPECT_NE(copy.takeNext(), 0u);
    }

    // More bits than any pool holds fails the load.
    LegacyStreamBuilder huge(780);
    huge.begin(NumberPool::kRecordTag).begin(StreamCode::BitVector) << quint32(NumberPool::kMaxSize + 8);
    huge.raw(QByteArray(int(NumberPool::kMaxSize / 8 + 1), char(0xFF)));
    huge.end(StreamCode::BitVector) << qint32(0) << qint32(1) << qint32(0);
    huge.end(NumberPool::kRecordTag);
    const QByteArray content = huge.content();
    const auto failure = ArchiveRoundTrip::readFailure(content, [](InStream &in) {
        NumberPool pool;
        Archive::readValue(in, pool);
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "Number pool of 16777224 numbers exceeds the limit of 16777216");

    // A cut stream fails too.
    const QByteArray whole = storeBinary(NumberPool(40));
    EXPECT_TRUE(ArchiveRoundTrip::readFailure(whole.left(whole.size() - 3), [](InStream &in) {
        NumberPool pool;
        Archive::readValue(in, pool);
    }));
}
