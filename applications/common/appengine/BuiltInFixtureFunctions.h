#pragma once

// The fixture library's well-known functions: 28 functions with fixed object
// numbers, which the fixture definitions' element rules recognise by name
// and which every new project starts with. Each entry gives the object
// number in the project's function array, the name and the bit of the
// function's kind, which is 1 << bit (i 0, p 1, c 2, b 3, s 4, m 5, l 6,
// a 7). Any thread; a constant table.
//
// Stand-in: the table only; the fixture library completes the set of
// functions around it (the function file, look-ups by name).

#include "applications/common/CommonGlobal.h"

#include <QtCore/QString>

#include <array>

struct BuiltInFixtureFunction
{
    quint32 objectNumber = 0;
    QString name;
    quint8 bitIndex = 0;
};

// In table order (which is not object-number order: 11 precedes 10 and 13
// precedes 12).
QUELBY_COMMON_EXPORT const std::array<BuiltInFixtureFunction, 28> &builtInFixtureFunctions();
