#include "components/lx_engine/output/PatchMapEntry.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PatchMapEntry::kRecordTag, "PatchMapEntry"};

constexpr quint8 kStoredNoGroup = 0xFF;
} // namespace

void PatchMapEntry::load(InStream &stream)
{
    quint8 group = 0;
    stream >> group >> position;
    patchGroup = group == kStoredNoGroup ? kNoPatchGroup : int(group);
}

void PatchMapEntry::save(OutStream &stream) const
{
    const quint8 group = (patchGroup >= 0 && patchGroup < kStoredNoGroup) ? quint8(patchGroup) : kStoredNoGroup;
    stream << group << position;
}
