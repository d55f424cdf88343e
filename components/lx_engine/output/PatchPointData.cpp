#include "components/lx_engine/output/PatchPointData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PatchPointData::kRecordTag, "PatchPointData"};

// From this version on the stored form has no word after the patch group.
constexpr quint16 kVersionNoGroupWord = 120;
constexpr quint8 kStoredNoGroup = 0xFF;
} // namespace

void PatchPointData::load(InStream &stream)
{
    quint8 group = 0;
    stream >> group;
    patchGroup = group == kStoredNoGroup ? kNoPatchGroup : int(group);
    if (stream.version() < kVersionNoGroupWord) {
        qint16 skipped = 0;
        stream >> skipped;
    }
    stream >> channels;
}

void PatchPointData::save(OutStream &stream) const
{
    const quint8 group = (patchGroup >= 0 && patchGroup < kStoredNoGroup) ? quint8(patchGroup) : kStoredNoGroup;
    stream << group << channels;
}
