#include "components/lx_engine/programming/ProvenanceRecord.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{ProvenanceRecord::kTypeCode, "ProvenanceRecord"};
} // namespace

void ProvenanceRecord::save(OutStream &stream) const
{
    stream << version.toUInt32() << revision << formatVersion << operatingSystem;
}

void ProvenanceRecord::load(InStream &stream)
{
    quint32 packed = 0;
    stream >> packed >> revision >> formatVersion >> operatingSystem;
    version = SoftwareVersion::fromUInt32(packed);
}

bool operator==(const ProvenanceRecord &a, const ProvenanceRecord &b)
{
    return a.version.toUInt32() == b.version.toUInt32() && a.revision == b.revision
           && a.formatVersion == b.formatVersion && a.operatingSystem == b.operatingSystem;
}
