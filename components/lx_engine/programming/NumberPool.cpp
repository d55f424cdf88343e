#include "components/lx_engine/programming/NumberPool.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QString>

#include <algorithm>
#include <stdexcept>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{NumberPool::kRecordTag, "FreeUserNumbers"};

// The lowest set bit above `from`, or BitVector::npos.
std::size_t freeAbove(const BitVector &bits, std::size_t from)
{
    return from + 1 >= bits.size() ? BitVector::npos : bits.find_next(from);
}
} // namespace

bool compactBitsetTest(const BitVector &bits, std::size_t index)
{
    return index < bits.size() && bits.test(index);
}

NumberPool::NumberPool()
    : NumberPool(quint32(kDefaultSize))
{
}

NumberPool::NumberPool(quint32 size)
    : m_freeBits(size)
    , m_size(qint32(size))
{
    QB_ASSERT(size <= kMaxSize);
    m_freeBits.set();
    if (size > 0)
        m_freeBits.reset(0);
}

quint32 NumberPool::nextCandidate() const
{
    if (isFull())
        return 0;
    std::size_t number = freeAbove(m_freeBits, std::size_t(m_searchHint));
    if (number == BitVector::npos)
        number = freeAbove(m_freeBits, 0);
    return number == BitVector::npos ? 0 : quint32(number);
}

void NumberPool::moveHintTo(quint32 number)
{
    m_searchHint = number + 1 == quint32(m_size) ? 0 : qint32(number);
}

quint32 NumberPool::takeNext()
{
    const quint32 number = nextCandidate();
    if (number == 0)
        return 0;
    m_freeBits.reset(number);
    ++m_takenCount;
    moveHintTo(number);
    return number;
}

quint32 NumberPool::peekNext() const
{
    return nextCandidate();
}

NumberPool::TakeResult NumberPool::take(quint32 number, bool moveHint)
{
    if (number >= m_freeBits.size())
        return TakeResult::OutOfRange;
    const bool wasFree = m_freeBits.test(number);
    if (wasFree) {
        m_freeBits.reset(number);
        ++m_takenCount;
    }
    if (moveHint)
        moveHintTo(number);
    return wasFree ? TakeResult::Taken : TakeResult::AlreadyTaken;
}

void NumberPool::release(quint32 number)
{
    if (number == 0 || number >= m_freeBits.size() || m_freeBits.test(number))
        return;
    m_freeBits.set(number);
    --m_takenCount;
}

quint32 NumberPool::findFree(quint32 from, bool forward) const
{
    if (isFull())
        return 0;
    if (forward) {
        std::size_t number = freeAbove(m_freeBits, from);
        if (number == BitVector::npos)
            number = freeAbove(m_freeBits, 0);
        return number == BitVector::npos ? 0 : quint32(number);
    }
    const quint32 size = quint32(m_freeBits.size());
    quint32 number = std::min(from, size);
    for (quint32 step = 0; step < size; ++step) {
        number = number == 0 ? size - 1 : number - 1;
        if (number == from)
            break;
        if (m_freeBits.test(number))
            return number;
    }
    return 0;
}

void NumberPool::reset()
{
    m_freeBits.set();
    if (!m_freeBits.empty())
        m_freeBits.reset(0);
    m_takenCount = 1;
}

void NumberPool::load(InStream &stream)
{
    BitVector bits;
    qint32 hint = 0;
    qint32 taken = 0;
    qint32 size = 0;
    stream >> bits >> hint >> taken >> size;
    if (bits.size() > kMaxSize) {
        throw std::runtime_error(QStringLiteral("Number pool of %1 numbers exceeds the limit of %2")
                                     .arg(bits.size())
                                     .arg(kMaxSize)
                                     .toStdString());
    }
    m_freeBits = std::move(bits);
    if (!m_freeBits.empty())
        m_freeBits.reset(0);
    m_size = qint32(m_freeBits.size());
    // Number 0 counts as taken even in an empty pool, as in a new one.
    m_takenCount = m_size == 0 ? 1 : m_size - qint32(m_freeBits.count());
    m_searchHint = hint >= 0 && hint < m_size ? hint : 0;
}

void NumberPool::save(OutStream &stream) const
{
    stream << m_freeBits << m_searchHint << m_takenCount << m_size;
}
