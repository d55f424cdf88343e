#include "components/lx_engine/interface/InterfaceConfigurationHeader.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>
#include <string>

namespace {
const Archive::TypeRegistration s_registration{InterfaceConfigurationHeader::kRecordTag, "InterfaceConfigurationHeader"};

constexpr quint16 kSidesVersion = 373;
constexpr quint16 kSingleFontVersion = 102;
constexpr quint16 kFontSlotsVersion = 120;
constexpr quint32 kNoFont = 0xFFFFFFFFu;
} // namespace

void InterfaceConfigurationHeader::updateSize()
{
    size = orientation == 1 ? QSize(longSide, shortSide) : QSize(shortSide, longSide);
}

void InterfaceConfigurationHeader::load(InStream &stream)
{
    const quint16 version = stream.version();
    quint8 storedOrientation = 0;
    stream >> name >> storedOrientation;
    orientation = storedOrientation;
    if (version >= kSidesVersion)
        stream >> longSide >> shortSide;
    updateSize();

    fonts.clear();
    if (version < kSingleFontVersion) {
        QString dropped;
        stream >> dropped;
    } else if (version < kFontSlotsVersion) {
        quint32 font = kNoFont;
        stream >> font;
        if (font != kNoFont)
            fonts[0] = font;
    } else {
        quint8 count = 0;
        stream >> count;
        for (quint8 i = 0; i < count; ++i) {
            quint8 slot = 0;
            quint32 font = 0;
            stream >> slot >> font;
            fonts.emplace(slot, font); // the first font of a slot stays
        }
    }
}

void InterfaceConfigurationHeader::save(OutStream &stream) const
{
    if (fonts.size() > kMaxFonts)
        throw std::runtime_error("An interface cannot store more than 255 fonts (it has "
                                 + std::to_string(fonts.size()) + ")");
    for (const auto &[slot, font] : fonts) {
        if (slot < 0 || slot > kMaxFontSlot)
            throw std::runtime_error("Interface font slot " + std::to_string(slot) + " cannot be stored");
    }
    stream << name << quint8(orientation) << longSide << shortSide << quint8(fonts.size());
    for (const auto &[slot, font] : fonts)
        stream << quint8(slot) << font;
}
