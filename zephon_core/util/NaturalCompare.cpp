#include "zephon_core/util/NaturalCompare.h"

#include <QtCore/QChar>

namespace {

using Unit = char16_t;

bool isSpace(Unit c)
{
    return QChar::isSpace(c);
}

bool isDigit(Unit c)
{
    return QChar::isDigit(c);
}

bool isZeroDigit(Unit c)
{
    return c == u'0' || (c >= 0x80 && QChar::digitValue(c) == 0);
}

Unit upper(Unit c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? Unit(c - (u'a' - u'A')) : c;
    return Unit(QChar::toUpper(char32_t(c)));
}

// The mode's strict character order.
template<int Mode>
bool less(Unit x, Unit y)
{
    if constexpr (Mode == NaturalCaseInsensitive) {
        return upper(x) < upper(y);
    } else if constexpr (Mode == NaturalCaseInsensitiveTieBreak) {
        const Unit ux = upper(x);
        const Unit uy = upper(y);
        return ux != uy ? ux < uy : x < y;
    } else {
        return x < y;
    }
}

// After white space shared by both strings, a non-space sorts before a space.
template<int Mode>
bool lessAfterSpace(Unit x, Unit y)
{
    const bool xSpace = isSpace(x);
    const bool ySpace = isSpace(y);
    if (xSpace != ySpace)
        return ySpace;
    return less<Mode>(x, y);
}

// Both cursors at digits, neither a zero: the shorter run is the smaller
// number; equal lengths take the first differing digit. Returns 0 with both
// cursors after their runs when the runs are equal.
int compareMagnitude(const Unit *&p, const Unit *&q)
{
    int bias = 0;
    for (;; ++p, ++q) {
        const bool pDigit = isDigit(*p);
        const bool qDigit = isDigit(*q);
        if (!pDigit && !qDigit)
            return bias;
        if (!pDigit)
            return -1;
        if (!qDigit)
            return +1;
        if (bias == 0 && *p != *q)
            bias = *p < *q ? -1 : +1;
    }
}

// A run starting with zero: digit by digit from the left. Returns 0 with both
// cursors after their runs when the runs are equal.
int compareFraction(const Unit *&p, const Unit *&q)
{
    for (;; ++p, ++q) {
        const bool pDigit = isDigit(*p);
        const bool qDigit = isDigit(*q);
        if (!pDigit)
            return qDigit ? -1 : 0;
        if (!qDigit)
            return +1;
        if (*p != *q)
            return *p < *q ? -1 : +1;
    }
}

template<int Mode>
int compareWith(const Unit *p, const Unit *q)
{
    bool afterSpace = false;
    for (;;) {
        // Equal characters that are no digit, space or end decide nothing
        // under any order: the common prefix of two names is passed quickly.
        while (*p == *q && *p != 0 && !isDigit(*p) && !isSpace(*p)) {
            ++p;
            ++q;
            afterSpace = false;
        }
        while (isSpace(*p) && isSpace(*q)) {
            ++p;
            ++q;
            afterSpace = true;
        }
        if (isDigit(*p) && isDigit(*q)) {
            const int result = (isZeroDigit(*p) || isZeroDigit(*q)) ? compareFraction(p, q)
                                                                    : compareMagnitude(p, q);
            if (result != 0)
                return result;
        }
        if (*p == 0 && *q == 0)
            return 0;
        if (afterSpace) {
            if (lessAfterSpace<Mode>(*p, *q))
                return -1;
            if (lessAfterSpace<Mode>(*q, *p))
                return +1;
        } else {
            if (less<Mode>(*p, *q))
                return -1;
            if (less<Mode>(*q, *p))
                return +1;
        }
        ++p;
        ++q;
        afterSpace = false;
    }
}

} // namespace

int naturalCompare(const QString &first, const QString &second, int mode)
{
    // utf16() is NUL-terminated, which ends every walk.
    const Unit *p = reinterpret_cast<const Unit *>(first.utf16());
    const Unit *q = reinterpret_cast<const Unit *>(second.utf16());
    switch (mode) {
    case NaturalCaseInsensitive:
        return compareWith<NaturalCaseInsensitive>(p, q);
    case NaturalCaseInsensitiveTieBreak:
        return compareWith<NaturalCaseInsensitiveTieBreak>(p, q);
    default:
        return compareWith<NaturalCaseSensitive>(p, q);
    }
}

int naturalCompareNoCase(const QString &first, const QString &second)
{
    return naturalCompare(first, second, NaturalCaseInsensitive);
}
