#include "components/lx_engine/output/ParamRange.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{ParamRange::kRecordTag, "ParamRange"};
} // namespace

quint16 rangeValueAt(quint32 fraction, quint16 from, quint16 to, bool reversed)
{
    const qint64 clamped = std::min<quint32>(fraction, ParamRange::kFractionOne);
    const qint64 f = reversed ? qint64(ParamRange::kFractionOne) - clamped : clamped;
    const qint64 span = qint64(to) - qint64(from);
    // Arithmetic shift: an out-of-order range rounds towards `to` as well.
    return quint16(qint64(from) + ((f * span + 32768) >> 16));
}

quint16 ParamRange::valueAt(quint32 fraction) const
{
    return rangeValueAt(fraction, from, to, isReversed());
}

quint32 ParamRange::fractionOf(quint16 value) const
{
    const bool reversed = isReversed();
    if (value < from)
        return reversed ? kFractionOne : 0;
    if (value > to)
        return reversed ? 0 : kFractionOne;
    if (from == to)
        return 0;
    // Here from <= value <= to, so both differences are in 0..to - from.
    const quint32 position = reversed ? quint32(to) - value : quint32(value) - from;
    return quint32(quint64(position) * kFractionOne / (quint32(to) - from));
}

QString ParamRange::displayName() const
{
    return (flags & kFlagPlusSuffix) ? name.chopped(std::min<qsizetype>(1, name.size())) : name;
}

void ParamRange::load(InStream &stream)
{
    stream >> from >> to >> name >> flags;
    Archive::readValue(stream, mode);
}

void ParamRange::save(OutStream &stream) const
{
    stream << from << to << name << flags;
    Archive::writeValue(stream, mode);
}
