#pragma once

// One program build that saved the project: its version ("Software
// Version"), source revision ("Build Revision"), the archive format version
// it wrote ("Streamer Version") and the operating system it ran on
// ("Platform"). Two records are equal when all four fields are, the version
// byte by byte.
//
// Stored by its owner inside an element of kTypeCode: byte array of the
// version's four bytes (major, minor, patch, tag); text revision; uint16
// format version; text operating system. Loading takes the version bytes in
// order (missing bytes read as 0, bytes beyond four are ignored) and then
// turns a tag byte from 1 to 63 (a release with a pre-release number) into 0.
//
// A plain value; any thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/SoftwareVersion.h"

#include <QtCore/QString>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT ProvenanceRecord
{
    static constexpr int kTypeCode = 366;

    SoftwareVersion version;
    QString revision;
    quint16 formatVersion = 0;
    QString operatingSystem;

    void save(OutStream &stream) const;
    // Stream errors pass on.
    void load(InStream &stream);

    // The version read from its stored bytes by the rule above.
    static SoftwareVersion versionFromStoredBytes(const QByteArray &bytes);

    friend LX_ENGINE_EXPORT bool operator==(const ProvenanceRecord &a, const ProvenanceRecord &b);
};
