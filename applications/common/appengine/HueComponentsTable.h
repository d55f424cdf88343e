#pragma once

// The process-wide table of hue components, read from "/fixtures/huecomponents.txt" of the
// library folders.
//
// Stand-in: it lacks the table and its parsing; it records the folders it was loaded from.
//
// Thread: GUI; loaded at start-up.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QStringList>

class QUELBY_COMMON_EXPORT HueComponentsTable
{
public:
    HueComponentsTable();

    // The table; made on first use, lives until the end of the process.
    static HueComponentsTable &instance();

    // Reads the table of one library folder, after those read before.
    void load(const QString &libraryFolder);

    const QStringList &folders() const { return m_folders; }

private:
    QStringList m_folders;
};
