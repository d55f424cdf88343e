#pragma once

// The clock and date presentation a new project takes from the platform's
// locale. Any thread; reads only the locale given.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/LocaleData.h"

#include <QtCore/QLocale>

// The date format is "dd/MM/yyyy" when the locale's short date format
// contains "D/M" (letter case ignored), else "MM/dd/yyyy"; the 12-hour flag
// is set when its short time format contains "AP" (letter case ignored).
[[nodiscard]] LX_ENGINE_EXPORT LocaleData localeDateFormat(const QLocale &locale = QLocale::system());
