#pragma once

// How a project shows times and dates: whether clocks use a 12-hour form
// with an AM/PM marker, and the Qt date format ("dd/MM/yyyy" or
// "MM/dd/yyyy"). Stored by its owner inside an element of kTypeCode: the bool,
// then the text. A plain value; any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT LocaleData
{
    static constexpr int kTypeCode = 523;

    bool twelveHourClock = false;
    QString dateFormat = QStringLiteral("dd/MM/yyyy");

    void save(OutStream &stream) const;
    // Stream errors pass on.
    void load(InStream &stream);

    friend bool operator==(const LocaleData &, const LocaleData &) = default;
};
