#include "components/lx_engine/output/IoMEditorParams.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"

#include <list>
#include <map>
#include <utility>

namespace {

// Format versions at which the editor records changed.
constexpr quint16 kVersionDropdownPairList = 133;
constexpr quint16 kVersionSpecialValueText = 169;
constexpr quint16 kVersionSpinboxBase = 463;
constexpr quint16 kVersionDoubleSpinboxDefault = 532;
constexpr quint16 kVersionDropdownCounted = 275;

void saveItems(OutStream &stream, const std::vector<IoMDropdownItem> &items)
{
    Archive::writeCounted<quint32>(stream, items);
}

void loadItems(InStream &stream, std::vector<IoMDropdownItem> &items)
{
    Archive::readCounted<quint32>(stream, items);
}

} // namespace

void IoMDropdownParams::save(OutStream &stream) const
{
    saveItems(stream, items);
    stream << defaultIndex;
}

void IoMDropdownParams::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kVersionDropdownCounted) {
        loadItems(stream, items);
    } else if (version >= kVersionDropdownPairList) {
        std::list<std::pair<QString, QVariant>> stored;
        Archive::readValue(stream, stored);
        items.clear();
        for (auto &[text, value] : stored)
            items.push_back({std::move(text), std::move(value)});
    } else {
        std::map<QString, QVariant> stored;
        Archive::readValue(stream, stored);
        items.clear();
        for (auto &[text, value] : stored)
            items.push_back({text, std::move(value)});
    }
    stream >> defaultIndex;
}

bool IoMDropdownParams::sameSettings(const IoMDropdownParams &other) const
{
    return items == other.items && defaultIndex == other.defaultIndex;
}

void IoMSpinboxParams::save(OutStream &stream) const
{
    stream << min << max << step << suffix << defaultValue << specialValueText << base;
}

void IoMSpinboxParams::load(InStream &stream)
{
    stream >> min >> max >> step >> suffix >> defaultValue;
    if (stream.version() >= kVersionSpecialValueText)
        stream >> specialValueText;
    if (stream.version() >= kVersionSpinboxBase)
        stream >> base;
}

bool IoMSpinboxParams::sameSettings(const IoMSpinboxParams &other) const
{
    return min == other.min && max == other.max && step == other.step && suffix == other.suffix
           && defaultValue == other.defaultValue && specialValueText == other.specialValueText;
}

void IoMDoubleSpinboxParams::save(OutStream &stream) const
{
    stream << min << max << step << suffix << decimals << specialValueText << defaultValue;
}

void IoMDoubleSpinboxParams::load(InStream &stream)
{
    stream >> min >> max >> step >> suffix >> decimals;
    if (stream.version() >= kVersionSpecialValueText)
        stream >> specialValueText;
    if (stream.version() >= kVersionDoubleSpinboxDefault)
        stream >> defaultValue;
}

bool IoMDoubleSpinboxParams::sameSettings(const IoMDoubleSpinboxParams &other) const
{
    return min == other.min && max == other.max && step == other.step && suffix == other.suffix
           && decimals == other.decimals && specialValueText == other.specialValueText;
}

void IoMIpAddressParams::save(OutStream &stream) const
{
    stream << defaultValue;
}

void IoMIpAddressParams::load(InStream &stream)
{
    stream >> defaultValue;
}

bool IoMIpAddressParams::sameSettings(const IoMIpAddressParams &other) const
{
    return defaultValue == other.defaultValue;
}

void IoMToggleParams::save(OutStream &stream) const
{
    stream << defaultValue;
}

void IoMToggleParams::load(InStream &stream)
{
    stream >> defaultValue;
}

bool IoMToggleParams::sameSettings(const IoMToggleParams &other) const
{
    return defaultValue == other.defaultValue;
}

void IoMLineEditParams::save(OutStream &stream) const
{
    stream << placeholder << validator << defaultValue;
}

void IoMLineEditParams::load(InStream &stream)
{
    stream >> placeholder >> validator >> defaultValue;
}

bool IoMLineEditParams::sameSettings(const IoMLineEditParams &other) const
{
    return placeholder == other.placeholder && validator == other.validator && defaultValue == other.defaultValue;
}

void IoMMultipleDropdownParams::save(OutStream &stream) const
{
    saveItems(stream, items);
    stream << defaults << placeholder << allowAny;
}

void IoMMultipleDropdownParams::load(InStream &stream)
{
    loadItems(stream, items);
    stream >> defaults >> placeholder >> allowAny;
}

bool IoMMultipleDropdownParams::sameSettings(const IoMMultipleDropdownParams &other) const
{
    // BitVector's equality compares the widths as well as the bits.
    return items == other.items && defaults == other.defaults && placeholder == other.placeholder
           && allowAny == other.allowAny;
}

void IoMMultipleLineEditParams::save(OutStream &stream) const
{
    stream << placeholder << validator << defaultValue << linesBeforeScrollBar;
}

void IoMMultipleLineEditParams::load(InStream &stream)
{
    stream >> placeholder >> validator >> defaultValue >> linesBeforeScrollBar;
}

bool IoMMultipleLineEditParams::sameSettings(const IoMMultipleLineEditParams &other) const
{
    return placeholder == other.placeholder && validator == other.validator && defaultValue == other.defaultValue
           && linesBeforeScrollBar == other.linesBeforeScrollBar;
}
