#include "components/lx_engine/output/XevPatchRecord.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <tuple>

namespace {
const Archive::TypeRegistration s_registration{XevPatchRecord::kRecordTag, "XevPatchRecord"};
} // namespace

void XevPatchRecord::load(InStream &stream)
{
    stream >> target >> patchPoint >> firstChannel >> channelCount;
}

void XevPatchRecord::save(OutStream &stream) const
{
    stream << target << patchPoint << firstChannel << channelCount;
}

bool operator<(const XevPatchRecord &a, const XevPatchRecord &b)
{
    return std::make_tuple(a.target, a.firstChannel, qint32(a.patchPoint))
        < std::make_tuple(b.target, b.firstChannel, qint32(b.patchPoint));
}
