#pragma once

// How a database stores itself: given when a database is made and copied
// into it. A plain value; any thread.

#include "zephon_core/archive/ArchiveFormat.h"

#include <QtCore/QString>

namespace Archive {

struct FormatInfo
{
    // A delay of this many milliseconds switches autosaving off.
    static constexpr qint32 kAutoSaveDisabled = 2147483647;

    QString applicationName;
    // The project's format uses the folder layout (false) and binary storage.
    bool singleFile = false;
    bool binary = true;
    QString binaryExtension = QStringLiteral("qeva");
    QString textExtension = QStringLiteral("qevat");
    // The header file inside a database folder.
    QString headerFileName = QStringLiteral(".tansel_project");
    // The archive format version written into new files.
    quint16 formatVersion = kCurrentFormatVersion;
    // Milliseconds; kAutoSaveDisabled for none.
    qint32 quietAutoSaveDelayMs = kAutoSaveDisabled;
    qint32 maxAutoSaveDelayMs = kAutoSaveDisabled;
};

} // namespace Archive
