#pragma once

// One program build that saved the project: its version, source revision,
// the archive format version it wrote and the operating system it ran on.
// Stored by its owner inside an element of kTypeCode: the version packed in
// a quint32, the revision, the format version as quint16, the system name.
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

    friend LX_ENGINE_EXPORT bool operator==(const ProvenanceRecord &a, const ProvenanceRecord &b);
};
