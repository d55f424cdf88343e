#include "components/lx_engine/output/LegacyPatchRecord.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <tuple>

namespace {
const Archive::TypeRegistration s_registration{LegacyPatchRecord::kRecordTag, "LegacyStreamedData"};
} // namespace

void LegacyPatchRecord::load(InStream &stream)
{
    stream >> universe >> patchPoint >> firstChannel >> channelCount;
}

void LegacyPatchRecord::save(OutStream &stream) const
{
    stream << universe << patchPoint << firstChannel << channelCount;
}

bool operator<(const LegacyPatchRecord &a, const LegacyPatchRecord &b)
{
    return std::make_tuple(a.universe, a.firstChannel, qint32(a.patchPoint), a.channelCount)
        < std::make_tuple(b.universe, b.firstChannel, qint32(b.patchPoint), b.channelCount);
}
