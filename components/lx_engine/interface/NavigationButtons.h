#pragma once

// The navigation-button bar that pages of older projects carry (value code
// 144): the bar's edge and button alignment (values as a page switcher's)
// and one Interface::ButtonFunction per button.
//
// Stored form (element 144): quint8 position; quint8 button alignment;
// vector (6) of quint8 functions.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <vector>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT NavigationButtons
{
    static constexpr int kRecordTag = 144;

    int position = 0;        // 1 top, 2 right, 3 bottom, 4 left; stored as one byte
    int buttonAlignment = 0; // 0 start, 1 end, 2 centre, 3 spread; stored as one byte
    std::vector<quint8> functions;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const NavigationButtons &, const NavigationButtons &) = default;
};
