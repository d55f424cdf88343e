#pragma once

// The fixed header at the start of every project file and of every project
// file built for a single controller: it identifies the file, gives its
// format version and the project's UUID, and carries four small descriptive
// fields. The project container follows it immediately.
//
// Layout of format version 4, the only one written; every multi-byte integer
// is big-endian:
//   offset  size  field            present from version
//        0     4  magic "Qeva"     0
//        4     2  format version   0   (unsigned)
//        6    16  project UUID     0   (RFC 4122 byte order)
//       22     1  origin           1
//       23     4  softwareVersion  2   (packed SoftwareVersion, major in the low byte)
//       27     1  projectKind      3
//       28     1  kindFlag         4
// Header length by version: 22, 23, 27, 28, 29 bytes.
//
// A plain value; any thread. The devices passed in are the caller's.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

class QIODevice;

struct ZEPHON_CORE_EXPORT TanselProjectHeader
{
    // The ASCII bytes "Qeva" read as one big-endian 32-bit integer.
    static constexpr qint32 kMagic = 0x51657661;
    static constexpr quint16 kCurrentVersion = 4;
    static constexpr int kSize = 29;

    // Results of read() other than the byte count.
    static constexpr int kInvalid = -1;
    static constexpr int kTruncated = -2;

    // Values of `origin`.
    static constexpr qint8 kOriginProject = 1;     // saved by the design program's project object
    static constexpr qint8 kOriginArchiveCopy = 2; // saved as an archive copy with a new database
    static constexpr qint8 kOriginController = 4;  // a project saved for one controller

    // The only project kind the design program creates and opens.
    static constexpr qint8 kDesignProjectKind = 1;

    // Format version as read from a file; write() ignores it.
    quint16 version = 0;
    QUuid uuid;
    qint8 origin = 0;
    // A packed SoftwareVersion: the provenance record's last key.
    qint32 softwareVersion = 0;
    qint8 projectKind = 0;
    // Stored from version 4; derived as (projectKind == 2) for older files.
    qint8 kindFlag = 0;

    // Writes the version-4 layout at the device's current position. Returns
    // true: write errors stay on the device and surface when the caller
    // commits or closes it.
    bool write(QIODevice *device) const;

    // Reads and checks a header at the device's current position and fills
    // the fields. Returns the number of header bytes consumed (22 to 29),
    // leaving the device on the first byte after them; kInvalid with `error`
    // set for a file that is not a project file, a format too new, or a
    // device read error; kTruncated with `error` untouched when the data ends
    // inside the header. Fields missing from older versions: `origin` and
    // `softwareVersion` keep their values, `projectKind` becomes 1 and
    // `kindFlag` is derived. On failure the fields may be partly updated.
    // `device` must not be null.
    [[nodiscard]] int read(QIODevice *device, QString &error);

    friend bool operator==(const TanselProjectHeader &, const TanselProjectHeader &) = default;
};
