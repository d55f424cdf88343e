#pragma once

// Texts fixed when the program is built, for the about box, the log, the
// crash monitor and the database's build information. Any thread.
//
// The source revision comes from the compile definition
// QUELBY_BUILD_REVISION (seven hexadecimal digits); a build without it
// reports "0000000".

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

// The build's date in the compiler's form: three-letter month, day, year
// ("Sep 30 2026", a day below 10 padded with a space).
ZEPHON_CORE_EXPORT QString buildDate();
// The build's time as "hh:mm:ss".
ZEPHON_CORE_EXPORT QString buildTime();
// The short source revision, seven hexadecimal digits.
ZEPHON_CORE_EXPORT QString buildRevision();
