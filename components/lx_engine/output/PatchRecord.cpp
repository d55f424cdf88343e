#include "components/lx_engine/output/PatchRecord.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <tuple>

namespace {
const Archive::TypeRegistration s_registration{PatchRecord::kRecordTag, "PatchRecord"};
} // namespace

void PatchRecord::load(InStream &stream)
{
    stream >> target >> patchPoint >> firstChannel >> channelCount;
}

void PatchRecord::save(OutStream &stream) const
{
    stream << target << patchPoint << firstChannel << channelCount;
}

bool operator<(const PatchRecord &a, const PatchRecord &b)
{
    return std::tie(a.target, a.firstChannel, a.patchPoint, a.channelCount)
        < std::tie(b.target, b.firstChannel, b.patchPoint, b.channelCount);
}
