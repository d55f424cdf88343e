#include "applications/common/appengine/GuiFeatureNames.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"

#include <QtCore/QCoreApplication>

#include <array>

namespace {

constexpr int kKivButtonStationType = 104;
constexpr int kVideoControllerType = 4;
constexpr int kVideoPlusControllerType = 5;

// By feature number; null for the features named after a product and for
// numbers without a name of their own.
constexpr std::array<const char *, 52> kNames = {
    QT_TRANSLATE_NOOP("GuiFeature", "Vostrand"),
    QT_TRANSLATE_NOOP("GuiFeature", "Art-Net"),
    QT_TRANSLATE_NOOP("GuiFeature", "KiNET"),
    QT_TRANSLATE_NOOP("GuiFeature", "sACN"),
    QT_TRANSLATE_NOOP("GuiFeature", "WUK DMX"),
    QT_TRANSLATE_NOOP("GuiFeature", "DALI"),
    QT_TRANSLATE_NOOP("GuiFeature", "Scene"),
    QT_TRANSLATE_NOOP("GuiFeature", "Media"),
    QT_TRANSLATE_NOOP("GuiFeature", "Touch devices"),
    QT_TRANSLATE_NOOP("GuiFeature", "Digital/Analog IO"),
    QT_TRANSLATE_NOOP("GuiFeature", "Serial"), // 10
    QT_TRANSLATE_NOOP("GuiFeature", "MIDI"),
    QT_TRANSLATE_NOOP("GuiFeature", "Timecode"),
    QT_TRANSLATE_NOOP("GuiFeature", "Audio"),
    QT_TRANSLATE_NOOP("GuiFeature", "Ethernet"),
    QT_TRANSLATE_NOOP("GuiFeature", "DMX in"),
    nullptr, // 16: the button station's name
    QT_TRANSLATE_NOOP("GuiFeature", "WUK"),
    QT_TRANSLATE_NOOP("GuiFeature", "Trigger variables"),
    QT_TRANSLATE_NOOP("GuiFeature", "Lua script"),
    QT_TRANSLATE_NOOP("GuiFeature", "Custom presets"), // 20
    QT_TRANSLATE_NOOP("GuiFeature", "eDMX pass-through"),
    QT_TRANSLATE_NOOP("GuiFeature", "DMX proxy"),
    QT_TRANSLATE_NOOP("GuiFeature", "YVK Calvex Sylvaran"),
    QT_TRANSLATE_NOOP("GuiFeature", "DVI/DisplayPort"),
    nullptr, // 25: the video controller's name
    nullptr, // 26: the larger video controller's name
    QT_TRANSLATE_NOOP("GuiFeature", "IO modules"),
    QT_TRANSLATE_NOOP("GuiFeature", "IO module creator"),
    QT_TRANSLATE_NOOP("GuiFeature", "Live video"),
    QT_TRANSLATE_NOOP("GuiFeature", "Install replications"), // 30
    QT_TRANSLATE_NOOP("GuiFeature", "Trigger controller edit"),
    QT_TRANSLATE_NOOP("GuiFeature", "Timeline audio"),
    QT_TRANSLATE_NOOP("GuiFeature", "Layouts"),
    QT_TRANSLATE_NOOP("GuiFeature", "Tridonic custom DALI commands"),
    nullptr, // 35: "Additional %1 targets"
    QT_TRANSLATE_NOOP("GuiFeature", "YOX"),
    QT_TRANSLATE_NOOP("GuiFeature", "Remote Site integration"),
    nullptr, // 38
    nullptr, // 39
    QT_TRANSLATE_NOOP("GuiFeature", "60Hz Refresh (beta)"), // 40
    QT_TRANSLATE_NOOP("GuiFeature", "Stations"),
    QT_TRANSLATE_NOOP("GuiFeature", "Tags"),
    QT_TRANSLATE_NOOP("GuiFeature", "Scheduling"),
    QT_TRANSLATE_NOOP("GuiFeature", "Dynamic scene"),
    QT_TRANSLATE_NOOP("GuiFeature", "Timeline scene"),
    QT_TRANSLATE_NOOP("GuiFeature", "Interactions"),
    QT_TRANSLATE_NOOP("GuiFeature", "DMX recordings"),
    QT_TRANSLATE_NOOP("GuiFeature", "Multi-controller project"),
    QT_TRANSLATE_NOOP("GuiFeature", "WUK D4"),
    QT_TRANSLATE_NOOP("GuiFeature", "Trigger rate limiting"), // 50
    QT_TRANSLATE_NOOP("GuiFeature", "Advatek PixLite"),
};

QString translated(const char *text, const char *disambiguation = nullptr)
{
    return QCoreApplication::translate("GuiFeature", text, disambiguation);
}

} // namespace

QString guiFeatureName(int feature, int brand)
{
    switch (feature) {
    case 16:
        return deviceTypeShortName(kKivButtonStationType, brand);
    case 25:
        return deviceTypeShortName(kVideoControllerType, brand);
    case 26:
        return deviceTypeShortName(kVideoPlusControllerType, brand);
    case 35:
        return translated("Additional %1 targets", "%1 is the product name of a controller")
            .arg(deviceTypeShortName(kVideoPlusControllerType, brand));
    default:
        break;
    }
    if (feature < 0 || std::size_t(feature) >= kNames.size() || !kNames[std::size_t(feature)])
        return translated("Unknown");
    return translated(kNames[std::size_t(feature)]);
}
