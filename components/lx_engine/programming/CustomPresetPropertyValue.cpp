#include "components/lx_engine/programming/CustomPresetPropertyValue.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>
#include <utility>

namespace {
// Value records: stored inside their owner, never made from a stream alone.
const Archive::TypeRegistration s_mapRegistration{CustomPresetPropertyValue::kMapRecordTag, "CustomPreset"};
const Archive::TypeRegistration s_valueRegistration{CustomPresetPropertyValue::kRecordTag, "CustomPreset"};

using Value = CustomPresetPropertyValue;

const ColourGradient &gradientOf(const Value &value)
{
    static const ColourGradient kEmpty;
    return value.gradient ? *value.gradient : kEmpty;
}

// Order, kind and the payload of the kind; kinds without a payload (5 and
// above) are the same when their order and kind are.
bool sameValue(const Value &a, const Value &b)
{
    if (a.order != b.order || a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Value::kBoolean:
        return a.boolean == b.boolean;
    case Value::kInteger:
        return a.integer.value == b.integer.value && a.integer.minimum == b.integer.minimum
               && a.integer.maximum == b.integer.maximum && a.integer.step == b.integer.step;
    case Value::kNumber:
        return a.number.value == b.number.value && a.number.minimum == b.number.minimum
               && a.number.maximum == b.number.maximum && a.number.decimals == b.number.decimals;
    case Value::kColour:
        return a.colour.red == b.colour.red && a.colour.green == b.colour.green && a.colour.blue == b.colour.blue;
    case Value::kGradient:
        return gradientOf(a) == gradientOf(b);
    default:
        return true;
    }
}

} // namespace

CustomPresetPropertyValue::CustomPresetPropertyValue(const CustomPresetPropertyValue &other)
    : order(other.order), kind(other.kind), uniform(other.uniform)
{
    switch (kind) {
    case kBoolean:
        boolean = other.boolean;
        break;
    case kInteger:
        integer = other.integer;
        break;
    case kNumber:
        number = other.number;
        break;
    case kColour:
        colour = other.colour;
        break;
    case kGradient:
        gradient = std::make_unique<ColourGradient>(gradientOf(other));
        break;
    default:
        break;
    }
}

CustomPresetPropertyValue &CustomPresetPropertyValue::operator=(const CustomPresetPropertyValue &other)
{
    if (this != &other)
        *this = CustomPresetPropertyValue(other);
    return *this;
}

void CustomPresetPropertyValue::load(InStream &stream)
{
    gradient.reset();
    boolean = false;
    integer = Integer();
    number = Number();
    colour = Colour();
    quint16 storedKind = kNone;
    stream >> order >> storedKind;
    kind = storedKind;
    switch (kind) {
    case kBoolean:
        stream >> boolean;
        break;
    case kInteger:
        stream >> integer.value >> integer.minimum >> integer.maximum >> integer.step;
        break;
    case kNumber:
        stream >> number.value >> number.minimum >> number.maximum >> number.decimals;
        break;
    case kColour:
        stream >> colour.red >> colour.green >> colour.blue;
        break;
    case kGradient:
        gradient = std::make_unique<ColourGradient>();
        Archive::readRecord(stream, ColourGradient::kRecordTag, *gradient);
        break;
    default:
        // Kind 5 and kinds of newer programs carry no value: the order and the
        // kind alone, kept so that the value is written back as it came.
        break;
    }
}

void CustomPresetPropertyValue::save(OutStream &stream) const
{
    const qint32 storedKind = kind >= 0 && kind <= 0xFFFF ? kind : qint32(kNone);
    stream << order << quint16(storedKind);
    switch (storedKind) {
    case kBoolean:
        stream << boolean;
        break;
    case kInteger:
        stream << integer.value << integer.minimum << integer.maximum << integer.step;
        break;
    case kNumber:
        stream << number.value << number.minimum << number.maximum << number.decimals;
        break;
    case kColour:
        stream << colour.red << colour.green << colour.blue;
        break;
    case kGradient:
        Archive::writeRecord(stream, ColourGradient::kRecordTag, gradientOf(*this));
        break;
    default:
        break;
    }
}

void readCustomPresetValues(InStream &stream, CustomPresetValues &values)
{
    stream.beginElement(StreamCode::Map);
    values.clear();
    quint32 count = 0;
    stream >> count;
    Archive::Internal::checkCount(count, kMaxStoredCustomPresetValues, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        stream >> name;
        // A new entry starts as a fresh value: kind 5, uniform.
        Archive::readRecord(stream, CustomPresetPropertyValue::kRecordTag, values[name]);
    }
    stream.endElement(StreamCode::Map);
}

void writeCustomPresetValues(OutStream &stream, const CustomPresetValues &values)
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(values.size());
    for (const auto &[name, value] : values) {
        stream << name;
        Archive::writeRecord(stream, CustomPresetPropertyValue::kRecordTag, value);
    }
    stream.endElement(StreamCode::Map);
}

bool customPresetValuesDiffer(const CustomPresetValues &a, const CustomPresetValues &b)
{
    if (a.size() != b.size())
        return true;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || !sameValue(ia->second, ib->second))
            return true;
    }
    return false;
}

void commonCustomPresetValues(CustomPresetValues &values, const CustomPresetValues &other)
{
    for (auto &[name, value] : values) {
        if (!value.uniform)
            continue;
        const auto found = other.find(name);
        if (found == other.end() || !sameValue(value, found->second))
            value.uniform = false;
    }
}

void mergeCustomPresetValues(CustomPresetValues &target, const CustomPresetValues &source)
{
    // Merging a map into itself keeps every name with its own value.
    if (&target == &source)
        return;
    CustomPresetValues old = std::move(target);
    target.clear();
    for (const auto &[name, value] : source) {
        if (value.uniform) {
            target.emplace(name, value);
        } else if (const auto found = old.find(name); found != old.end()) {
            target.emplace(name, std::move(found->second));
        }
    }
}
