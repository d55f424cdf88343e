#pragma once

// One category of an ErrorListModel: its number, its name and the colour its
// lines are drawn in. A plain value; any thread.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

struct ErrorCategory
{
    // A compact colour: 8-bit red, green, blue and alpha, then a 16-bit flags
    // word. The colour counts as set only when bits 8 to 11 of the flags are
    // all 1; otherwise views use their default text colour.
    struct Colour
    {
        // The flags of an explicitly chosen colour.
        static constexpr quint16 kSetFlags = 0x1F80;

        quint8 red = 0;
        quint8 green = 0;
        quint8 blue = 0;
        quint8 alpha = 255;
        quint16 flags = 0;

        constexpr bool isSet() const { return (flags & 0x0F00) == 0x0F00; }
        friend constexpr bool operator==(const Colour &, const Colour &) = default;
    };

    quint32 id = 0;
    QString name;
    Colour colour;
};
