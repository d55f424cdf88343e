#include "applications/common/appengine/BuiltInFixtureFunctions.h"

namespace {

// The category letters of the function file; a letter's bit in the flag mask
// is its position here.
constexpr char kCategoryLetters[] = "ipcbsmla";

consteval quint8 bit(char letter)
{
    for (quint8 i = 0; kCategoryLetters[i] != '\0'; ++i) {
        if (kCategoryLetters[i] == letter)
            return i;
    }
    throw "not a category letter"; // consteval: a wrong letter does not compile
}

} // namespace

const std::array<BuiltInFixtureFunction, 28> &builtInFixtureFunctions()
{
    static const std::array<BuiltInFixtureFunction, 28> table{{
        {0, QStringLiteral("Intensity"), bit('i')},
        {1, QStringLiteral("Cyan"), bit('c')},
        {2, QStringLiteral("Magenta"), bit('c')},
        {3, QStringLiteral("Yellow"), bit('c')},
        {4, QStringLiteral("Colour Temperature"), bit('c')},
        {5, QStringLiteral("Amber"), bit('a')},
        {6, QStringLiteral("White"), bit('a')},
        {7, QStringLiteral("Strobe"), bit('i')},
        {8, QStringLiteral("Pan"), bit('p')},
        {9, QStringLiteral("Tilt"), bit('p')},
        {11, QStringLiteral("Colour"), bit('c')},
        {10, QStringLiteral("Colour Mode"), bit('c')},
        {13, QStringLiteral("Colour 2"), bit('c')},
        {12, QStringLiteral("Colour Mode 2"), bit('c')},
        {14, QStringLiteral("Gobo Mode"), bit('b')},
        {15, QStringLiteral("Gobo"), bit('b')},
        {16, QStringLiteral("Gobo <> Mode"), bit('b')},
        {17, QStringLiteral("Gobo <>"), bit('b')},
        {18, QStringLiteral("Gobo Mode 2"), bit('b')},
        {19, QStringLiteral("Gobo 2"), bit('b')},
        {20, QStringLiteral("Gobo <> Mode 2"), bit('b')},
        {21, QStringLiteral("Gobo <> 2"), bit('b')},
        {22, QStringLiteral("Iris"), bit('s')},
        {23, QStringLiteral("Warm White"), bit('a')},
        {24, QStringLiteral("Cool White"), bit('a')},
        {25, QStringLiteral("Hue"), bit('a')},
        {26, QStringLiteral("Saturation"), bit('a')},
        {27, QStringLiteral("Brightness"), bit('a')},
    }};
    return table;
}
