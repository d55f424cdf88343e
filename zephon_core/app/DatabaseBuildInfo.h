#pragma once

// Which program build wrote a project database: the block the database keeps
// in its header file (OpenParams::headerBlob). Serialised with a default
// QDataStream (big-endian; Qt's QByteArray and QString forms), in order:
//   qint32     format (written as 2)
//   QByteArray software version, the four bytes major, minor, patch, tag
//   QString    build revision   (format >= 1)
//   QString    build date       (format >= 2)
// A plain value; any thread.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/SoftwareVersion.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QDataStream;

struct ZEPHON_CORE_EXPORT DatabaseBuildInfo
{
    static constexpr qint32 kCurrentFormat = 2;

    qint32 format = 0;
    SoftwareVersion softwareVersion;
    QString buildRevision;
    QString buildDate;
};

// Replaces `blob` with the block of the running program: format 2, its
// version, buildRevision() and buildDate().
ZEPHON_CORE_EXPORT void writeDatabaseBuildInfo(QByteArray &blob);

// Reads a block from `stream` into `info`: the revision only when the format
// is at least 1, the date only when it is above 1; the version through
// SoftwareVersion::fromBytes (fewer than four bytes give the null version,
// an invalid release tag is cleared). Returns false when the stream failed
// (data ended or corrupt); `info` is then incomplete.
[[nodiscard]] ZEPHON_CORE_EXPORT bool readDatabaseBuildInfo(QDataStream &stream, DatabaseBuildInfo &info);
