#include "components/lx_engine/programming/ProvenanceRecord.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{ProvenanceRecord::kTypeCode, "ProvenanceRecord"};
} // namespace

SoftwareVersion ProvenanceRecord::versionFromStoredBytes(const QByteArray &bytes)
{
    const auto byteAt = [&](qsizetype index) { return index < bytes.size() ? quint8(bytes.at(index)) : quint8(0); };
    SoftwareVersion version(byteAt(0), byteAt(1), byteAt(2), byteAt(3));
    if (version.tag >= 1 && version.tag <= SoftwareVersion::kNumberMask)
        version.tag = 0;
    return version;
}

void ProvenanceRecord::save(OutStream &stream) const
{
    stream << version.toBytes() << revision << formatVersion << operatingSystem;
}

void ProvenanceRecord::load(InStream &stream)
{
    QByteArray versionBytes;
    stream >> versionBytes >> revision >> formatVersion >> operatingSystem;
    version = versionFromStoredBytes(versionBytes);
}

bool operator==(const ProvenanceRecord &a, const ProvenanceRecord &b)
{
    return a.version == b.version && a.revision == b.revision && a.formatVersion == b.formatVersion
           && a.operatingSystem == b.operatingSystem;
}
