#include "zephon_core/util/DateTimeMask.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QStringList>

#include <array>
#include <stdexcept>
#include <string>

namespace {

const Archive::TypeRegistration s_registration{DateTimeMask::kRecordTag, "DateTimeMask"};

constexpr std::size_t bytesOf(std::size_t bits)
{
    return (bits + 7) / 8;
}

// The index of `value` in a field whose bit 0 stands for `first`; throws the
// range error when it lies outside the field.
template <std::size_t N>
std::size_t indexOf(int value, int first, const char *field)
{
    const long long index = static_cast<long long>(value) - first;
    if (index < 0 || index >= static_cast<long long>(N))
        throw std::out_of_range(std::string("DateTimeMask: ") + field + " value " + std::to_string(value)
                                + " out of range");
    return static_cast<std::size_t>(index);
}

// One value, or the whole field, of a list selection.
template <std::size_t N>
void select(std::bitset<N> &bits, int value, int first, bool whole, bool on, bool exclusive, const char *field)
{
    if (whole) {
        if (on)
            bits.set();
        else
            bits.reset();
        return;
    }
    const std::size_t index = indexOf<N>(value, first, field);
    if (exclusive)
        bits.reset();
    bits.set(index, on);
}

// "?" empty, "*" full, else ascending values with runs as "a-b".
template <std::size_t N>
QString fieldText(const std::bitset<N> &bits, int first)
{
    if (bits.none())
        return QStringLiteral("?");
    if (bits.all())
        return QStringLiteral("*");
    QStringList parts;
    std::size_t i = 0;
    while (i < N) {
        if (!bits.test(i)) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < N && bits.test(last + 1))
            ++last;
        if (last == i)
            parts << QString::number(int(i) + first);
        else
            parts << QStringLiteral("%1-%2").arg(int(i) + first).arg(int(last) + first);
        i = last + 1;
    }
    return parts.join(QLatin1Char(','));
}

// Replaces the field by every bit (`whole`) or by bit `index` alone.
template <std::size_t N>
void assign(std::bitset<N> &bits, bool whole, std::size_t index)
{
    bits.reset();
    if (whole)
        bits.set();
    else
        bits.set(index);
}

template <std::size_t N>
uchar *pack(const std::bitset<N> &bits, uchar *out)
{
    for (std::size_t byte = 0; byte < bytesOf(N); ++byte) {
        uchar value = 0;
        for (std::size_t bit = 0; bit < 8; ++bit) {
            const std::size_t index = byte * 8 + bit;
            if (index < N && bits.test(index))
                value |= uchar(1u << bit);
        }
        out[byte] = value;
    }
    return out + bytesOf(N);
}

// Bits beyond N in the last byte are dropped.
template <std::size_t N>
const uchar *unpack(std::bitset<N> &bits, const uchar *in)
{
    bits.reset();
    for (std::size_t index = 0; index < N; ++index)
        bits.set(index, (in[index / 8] >> (index % 8)) & 1u);
    return in + bytesOf(N);
}

static_assert(bytesOf(60) + bytesOf(60) + bytesOf(24) + bytesOf(7) + bytesOf(31) + bytesOf(12) + bytesOf(100)
              == DateTimeMask::kStoredBytes);

} // namespace

void DateTimeMask::setDate(int year, int month, int day)
{
    const bool allYears = year == -1 || year == kFirstYear - 1;
    const bool allMonths = month == 0 || month == -1;
    const bool allDays = day == 0 || day == -1;
    const std::size_t yearIndex = allYears ? 0 : indexOf<100>(year, kFirstYear, "year");
    const std::size_t monthIndex = allMonths ? 0 : indexOf<12>(month, 1, "month");
    const std::size_t dayIndex = allDays ? 0 : indexOf<31>(day, 1, "day");

    assign(m_years, allYears, yearIndex);
    assign(m_months, allMonths, monthIndex);
    assign(m_daysOfMonth, allDays, dayIndex);
}

void DateTimeMask::setTime(int hour, int minute, int second)
{
    const std::size_t hourIndex = hour == -1 ? 0 : indexOf<24>(hour, 0, "hour");
    const std::size_t minuteIndex = minute == -1 ? 0 : indexOf<60>(minute, 0, "minute");
    const std::size_t secondIndex = second == -1 ? 0 : indexOf<60>(second, 0, "second");

    assign(m_hours, hour == -1, hourIndex);
    assign(m_minutes, minute == -1, minuteIndex);
    assign(m_seconds, second == -1, secondIndex);
}

void DateTimeMask::setDayOfWeek(int day, bool on, bool exclusive)
{
    select(m_weekdays, day, 0, day == kAllWeekdays, on, exclusive, "weekday");
}

void DateTimeMask::selectSecond(int second, bool on, bool exclusive)
{
    select(m_seconds, second, 0, second == -1, on, exclusive, "second");
}

void DateTimeMask::selectMinute(int minute, bool on, bool exclusive)
{
    select(m_minutes, minute, 0, minute == -1, on, exclusive, "minute");
}

void DateTimeMask::selectHour(int hour, bool on, bool exclusive)
{
    select(m_hours, hour, 0, hour == -1, on, exclusive, "hour");
}

void DateTimeMask::selectDay(int day, bool on, bool exclusive)
{
    select(m_daysOfMonth, day, 1, day == -1 || day == 0, on, exclusive, "day");
}

void DateTimeMask::selectMonth(int month, bool on, bool exclusive)
{
    select(m_months, month, 1, month == -1 || month == 0, on, exclusive, "month");
}

void DateTimeMask::selectYear(int year, bool on, bool exclusive)
{
    select(m_years, year, kFirstYear, year == -1 || year == kFirstYear - 1, on, exclusive, "year");
}

void DateTimeMask::setWeekdaysOnly()
{
    m_weekdays = Weekdays(0b0111110);
}

bool DateTimeMask::isWeekdaysOnly() const
{
    return m_weekdays == Weekdays(0b0111110);
}

bool DateTimeMask::canMatch() const
{
    return m_seconds.any() && m_minutes.any() && m_hours.any() && m_weekdays.any() && m_daysOfMonth.any()
           && m_months.any() && m_years.any();
}

QString DateTimeMask::describe() const
{
    return QStringLiteral("(%1 - %2 - %3 - %4 - %5 - %6 - %7)")
        .arg(fieldText(m_years, kFirstYear), fieldText(m_months, 1), fieldText(m_daysOfMonth, 1),
             fieldText(m_weekdays, 0), fieldText(m_hours, 0), fieldText(m_minutes, 0), fieldText(m_seconds, 0));
}

void DateTimeMask::save(OutStream &stream) const
{
    std::array<uchar, kStoredBytes> bytes{};
    uchar *out = bytes.data();
    out = pack(m_seconds, out);
    out = pack(m_minutes, out);
    out = pack(m_hours, out);
    out = pack(m_weekdays, out);
    out = pack(m_daysOfMonth, out);
    out = pack(m_months, out);
    pack(m_years, out);
    stream.writeRaw(bytes.data(), kStoredBytes);
}

void DateTimeMask::load(InStream &stream)
{
    std::array<uchar, kStoredBytes> bytes{};
    const quint32 read = stream.readRaw(bytes.data(), kStoredBytes);
    if (read != kStoredBytes)
        throw std::runtime_error("DateTimeMask: stored form cut short (" + std::to_string(read) + " of "
                                 + std::to_string(kStoredBytes) + " bytes)");
    DateTimeMask mask;
    const uchar *in = bytes.data();
    in = unpack(mask.m_seconds, in);
    in = unpack(mask.m_minutes, in);
    in = unpack(mask.m_hours, in);
    in = unpack(mask.m_weekdays, in);
    in = unpack(mask.m_daysOfMonth, in);
    in = unpack(mask.m_months, in);
    unpack(mask.m_years, in);
    *this = mask;
}
