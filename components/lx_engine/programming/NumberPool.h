#pragma once

// A pool of user numbers 0 to size - 1 (stored as "FreeUserNumbers"): a bit
// per number, set when the number is free, with a count of the numbers taken
// and a search hint where the next hand-out starts looking. Number 0 is
// never handed out: it is taken from the start and counted as taken.
// Answers of 0 mean "no number available".
//
// The default pool (what the registry's code 254 stands for) holds
// kDefaultSize numbers.
//
// Stored form: bit vector of free bits, int32 search hint, int32 taken
// count, int32 size; one form for every version.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/BitVector.h"

#include <cstddef>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT NumberPool
{
public:
    static constexpr int kRecordTag = 254;
    static constexpr qint32 kDefaultSize = 100000;
    // The largest pool a stream may hold; more is damaged input.
    static constexpr quint32 kMaxSize = 16u * 1024u * 1024u;

    NumberPool();
    // Numbers 1 to size - 1 free, 0 taken, taken count 1, hint 0.
    // Precondition: size <= kMaxSize.
    explicit NumberPool(quint32 size);

    const BitVector &freeBits() const { return m_freeBits; }
    qint32 searchHint() const { return m_searchHint; }
    // Numbers taken, 0 included.
    qint32 takenCount() const { return m_takenCount; }
    qint32 size() const { return m_size; }
    bool isFull() const { return m_takenCount >= m_size; }
    // False for 0 and for numbers outside the pool.
    bool isFree(quint32 number) const { return number < m_freeBits.size() && m_freeBits.test(number); }

    // Takes the lowest free number above the hint, else the lowest above 0;
    // moves the hint to it (to 0 when it is the top number) and returns it.
    // 0 when the pool is full.
    quint32 takeNext();
    // What takeNext would return; takes nothing.
    quint32 peekNext() const;
    enum class TakeResult {
        Taken,        // it was free; now taken and counted
        AlreadyTaken, // it was taken before (0 always is); not counted again
        OutOfRange,   // at or above the size; nothing changed
    };

    // Marks `number` taken and counts it; with `moveHint` the hint becomes
    // the number (0 for the top number). A number outside the pool changes
    // nothing; one already taken is not counted again, so the count always
    // equals the taken bits and a release never frees a number still held.
    TakeResult take(quint32 number, bool moveHint);
    // Frees a taken number; nothing for a free number, 0 or one outside the
    // pool.
    void release(quint32 number);
    // 0 when the pool is full. Forward: the lowest free number above `from`,
    // else the lowest free number above 0. Backward: the nearest free number
    // below `from`, wrapping from 0 to the top (never `from` itself).
    quint32 findFree(quint32 from, bool forward) const;
    // Every number but 0 free, taken count 1; the hint stays.
    void reset();

    // The fields inside the owner's element. The load trusts the bits: the
    // size becomes the bit count, number 0 is taken, the taken count is
    // recounted and a hint outside the pool becomes 0, so a damaged header
    // cannot make the pool hand out a taken number or claim to be full.
    // Throws std::runtime_error for more than kMaxSize bits and on short or
    // damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const NumberPool &, const NumberPool &) = default;

private:
    quint32 nextCandidate() const;
    void moveHintTo(quint32 number);

    BitVector m_freeBits;
    qint32 m_searchHint = 0;
    qint32 m_takenCount = 1;
    qint32 m_size = kDefaultSize;
};

// The bit at `index`; false at or beyond the set's size.
LX_ENGINE_EXPORT bool compactBitsetTest(const BitVector &bits, std::size_t index);
