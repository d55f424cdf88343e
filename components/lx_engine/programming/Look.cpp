#include "components/lx_engine/programming/Look.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/programming/CompactTime.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Look::kTypeCode, "Look"};
const Archive::TypeRegistration s_valueTableRegistration{Look::kValueTableTag, "Look"};

// Streams after this version hold the spread repeat and buddy size.
constexpr quint16 kSpreadRepeatAfter = 183;
// The value table is held by streams 112 to 119 and after 124; within it the
// count of second keys by streams 113 to 119 and after 131 (older ones hold
// exactly one second key).
constexpr quint16 kValueTableFirst = 112;
constexpr quint16 kValueTableGapFirst = 120;
constexpr quint16 kValueTableAfterGap = 124;
constexpr quint16 kSecondKeyCountFirst = 113;
constexpr quint16 kSecondKeyCountAfterGap = 131;
// Streams after these versions hold the fragments and the DALI elements.
constexpr quint16 kFragmentsAfter = 61;
constexpr quint16 kDaliElementsAfter = 501;

bool holdsValueTable(quint16 v)
{
    return (v >= kValueTableFirst && v < kValueTableGapFirst) || v > kValueTableAfterGap;
}

bool holdsSecondKeyCount(quint16 v)
{
    return (v >= kSecondKeyCountFirst && v < kValueTableGapFirst) || v > kSecondKeyCountAfterGap;
}

// The spread sort key of a fixture element: (fixture user number, index of
// the element in its fixture), both 0xFFFF when a lookup fails.
using SortKey = std::pair<quint16, quint16>;

SortKey sortKeyOf(quint16 elementNumber, Archive::DatabaseId databaseId)
{
    constexpr SortKey kUnknown{0xFFFF, 0xFFFF};
    const auto element = Archive::getObject<FixtureElement>(elementNumber, databaseId);
    if (!element || element->fixtureId() < 0)
        return kUnknown;
    const auto fixture = Archive::getObject<Fixture>(Archive::ObjectId(element->fixtureId()), databaseId);
    if (!fixture)
        return kUnknown;
    const int index = fixture->elementIndex(elementNumber);
    if (index < 0)
        return kUnknown;
    return {quint16(fixture->number()), quint16(index)};
}
} // namespace

void Look::clear()
{
    *this = Look();
}

void Look::appendElement(const Lkel &element)
{
    m_elements.push_back(element);
}

void Look::addValueRun(quint32 firstKey, quint32 secondKey, quint32 value, const BitVector &elements)
{
    m_valueTable[firstKey][secondKey].push_back(ValueRun{value, elements});
}

void Look::appendFragment(quint32 start, quint32 end, const TimelineEl &content)
{
    m_fragments.emplace_back(start, end, content);
}

qint32 Look::fadeTimeValue() const
{
    return decodeCompactTime(m_fadeTime);
}

void Look::setCompactFadeTime(qint32 time)
{
    m_fadeTime = encodeCompactTime(time);
}

qsizetype Look::appendSequence(const LookSequence &sequence)
{
    m_sequences.push_back(sequence);
    return qsizetype(m_sequences.size()) - 1;
}

const LookSequence &Look::sequence(qsizetype index) const
{
    if (index < 0 || size_t(index) >= m_sequences.size())
        fatalError("Assert: 'index < sequences.size()' is FALSE", __LINE__, QUELBY_SOURCE_PATH_);
    return m_sequences[size_t(index)];
}

void Look::setDaliElement(quint32 key, const DaliEl &element)
{
    m_daliElements[key] = element;
}

bool Look::usesAnyElement(const BitVector &elements) const
{
    return std::any_of(m_elements.begin(), m_elements.end(), [&](const Lkel &lkel) {
        const quint16 number = lkel.element();
        return number != Lkel::kNoElement && number < elements.size() && elements.test(number);
    });
}

BitVector Look::usedElements() const
{
    BitVector used;
    if (m_elements.empty())
        return used;
    used.resize(size_t(m_elements.back().element()) + 1);
    for (const Lkel &lkel : m_elements) {
        // Out of order elements would lie beyond the last one's number; they
        // are left out rather than written past the set.
        if (lkel.element() < used.size())
            used.set(lkel.element());
    }
    return used;
}

void Look::computeSpread(Archive::DatabaseId databaseId)
{
    const quint64 fade = quint64(std::max(fadeTimeValue(), 0));
    if (m_spreadKind == kSpreadNone) {
        for (Lkel &lkel : m_elements) {
            lkel.setSpreadFade(qint32(fade));
            lkel.setSpreadDelay(0);
        }
        return;
    }

    // Rank the distinct elements by their sort keys; equal keys share a rank.
    std::map<quint16, SortKey> keyOf;
    for (const Lkel &lkel : m_elements)
        keyOf.try_emplace(lkel.element(), SortKey{});
    std::vector<SortKey> sorted;
    sorted.reserve(keyOf.size());
    for (auto &[number, key] : keyOf) {
        key = sortKeyOf(number, databaseId);
        sorted.push_back(key);
    }
    std::sort(sorted.begin(), sorted.end());
    std::map<quint16, quint64> rankOf;
    for (const auto &[number, key] : keyOf)
        rankOf[number] = quint64(std::lower_bound(sorted.begin(), sorted.end(), key) - sorted.begin());

    const quint64 n = keyOf.size();
    const quint64 buddy = std::max<quint64>(m_spreadBuddy, 1);
    const quint64 repeat = m_spreadRepeat;
    const quint64 groups = (n + buddy - 1) / buddy;

    std::vector<quint64> randomOrder;
    if (m_spreadOrder == kSpreadRandom) {
        randomOrder.resize(repeat >= 2 ? repeat : groups);
        std::iota(randomOrder.begin(), randomOrder.end(), quint64(0));
        // Seeded from the look itself so that a given look always yields the
        // same order; a look without element 0 seeds with 0.
        const auto zero = rankOf.find(0);
        std::mt19937 generator(zero == rankOf.end() ? 0u : std::mt19937::result_type(zero->second));
        for (size_t k = 1; k < randomOrder.size(); ++k) {
            const size_t j = size_t(generator() % (k + 1));
            std::swap(randomOrder[k], randomOrder[j]);
        }
    }

    for (Lkel &lkel : m_elements) {
        const quint64 rank = rankOf[lkel.element()];
        quint64 index = 0;
        quint64 length = 0;
        if (repeat < 2) {
            index = rank / buddy;
            length = groups;
        } else {
            index = (rank / buddy) % repeat;
            length = repeat;
        }

        quint64 position = index;
        switch (m_spreadOrder) {
        case kSpreadReverse:
            position = length - index - 1;
            break;
        case kSpreadMirrored:
        case kSpreadMirroredInwards: {
            const quint64 half = (length + 1) / 2;
            position = index <= half - 1 ? index : length - index - 1;
            if (half == 1) {
                lkel.setSpreadFade(qint32(fade));
                lkel.setSpreadDelay(0);
                continue;
            }
            length = half;
            if (m_spreadOrder == kSpreadMirroredInwards)
                position = half - position - 1;
            break;
        }
        case kSpreadRandom:
            position = randomOrder[size_t(index)];
            break;
        default:
            break;
        }

        // 64-bit products: a long fade times a high position overflows 32 bits.
        quint64 elementFade = fade;
        quint64 delay = 0;
        switch (m_spreadKind) {
        case 1:
            elementFade = 0;
            delay = length < 2 ? 0 : position * fade / (length - 1);
            break;
        case 2:
            elementFade = fade / length;
            delay = position * fade / length;
            break;
        case 3:
            elementFade = fade / 4;
            delay = length < 2 ? 0 : position * (fade - fade / 4) / (length - 1);
            break;
        case 4:
            elementFade = fade / 2;
            delay = length < 2 ? 0 : position * (fade / 2) / (length - 1);
            break;
        case 5:
            elementFade = (length - position) * fade / length;
            delay = position * fade / length;
            break;
        case 6:
            elementFade = (length - position) * fade / length;
            delay = 0;
            break;
        default:
            break;
        }
        lkel.setSpreadFade(qint32(elementFade));
        lkel.setSpreadDelay(qint32(delay));
    }
}

void Look::saveValueTable(OutStream &stream) const
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(m_valueTable.size());
    for (const auto &[firstKey, seconds] : m_valueTable) {
        stream << firstKey;
        stream.beginElement(kValueTableTag, true);
        stream << quint32(seconds.size());
        for (const auto &[secondKey, runs] : seconds) {
            stream << secondKey << quint32(runs.size());
            for (const ValueRun &run : runs)
                stream << run.value << run.elements;
        }
        stream.endElement(kValueTableTag);
    }
    stream.endElement(StreamCode::Map);
}

void Look::loadValueTable(InStream &stream)
{
    const quint16 v = stream.version();
    stream.beginElement(StreamCode::Map);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        quint32 firstKey = 0;
        stream >> firstKey;
        auto &seconds = m_valueTable[firstKey];
        seconds.clear(); // a repeated key keeps what was read last
        stream.beginElement(kValueTableTag);
        const quint32 secondCount = holdsSecondKeyCount(v) ? Archive::Internal::readCount(stream, kValueTableTag) : 1;
        for (quint32 j = 0; j < secondCount; ++j) {
            quint32 secondKey = 0;
            stream >> secondKey;
            const quint32 runCount = Archive::Internal::readCount(stream, kValueTableTag);
            auto &runs = seconds[secondKey];
            runs.clear();
            runs.reserve(std::min(runCount, Archive::kReserveStep));
            for (quint32 k = 0; k < runCount; ++k) {
                ValueRun run;
                stream >> run.value >> run.elements;
                runs.push_back(std::move(run));
            }
        }
        stream.endElement(kValueTableTag);
    }
    stream.endElement(StreamCode::Map);
}

void Look::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_elements);
    stream << m_fadeTime << m_spreadKind << m_spreadOrder << m_spreadRepeat << m_spreadBuddy;
    saveValueTable(stream);
    Archive::writeValue(stream, m_sequences);
    Archive::writeValue(stream, m_fragments);
    Archive::writeValue(stream, m_daliElements);
}

void Look::load(InStream &stream)
{
    const quint16 v = stream.version();
    m_elements.clear();
    m_valueTable.clear();
    m_sequences.clear();
    m_fragments.clear();
    m_daliElements.clear();

    Archive::readValue(stream, m_elements);
    stream >> m_fadeTime >> m_spreadKind >> m_spreadOrder;
    if (v > kSpreadRepeatAfter)
        stream >> m_spreadRepeat >> m_spreadBuddy;
    if (holdsValueTable(v))
        loadValueTable(stream);
    Archive::readValue(stream, m_sequences);
    if (v > kFragmentsAfter)
        Archive::readValue(stream, m_fragments);
    if (v > kDaliElementsAfter)
        Archive::readValue(stream, m_daliElements);
}
