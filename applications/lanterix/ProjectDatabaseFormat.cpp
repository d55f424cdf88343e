#include "applications/lanterix/ProjectDatabaseFormat.h"

#include <vector>

namespace {

using Archive::ArrayInfo;

constexpr quint32 kPersistent = ArrayInfo::kBinaryForm;
constexpr quint32 kTransient = ArrayInfo::kTransientBinary;
constexpr Archive::ArrayId kFirstControllerCueList = 100;
constexpr int kControllerCueLists = 40;

std::vector<ArrayInfo> makeTable()
{
    const auto entry = [](Archive::ArrayId id, const char *name, quint32 capacity, quint32 flags = kPersistent) {
        return ArrayInfo{id, flags, QString::fromLatin1(name), capacity};
    };
    std::vector<ArrayInfo> table{
        entry(0, "misc", 25),
        entry(1, "function", 128),
        entry(34, "fixture_model", 40000),
        entry(2, "fixture", 60000),
        entry(3, "fixture_element", 60000),
        entry(4, "fixture_instance", 60000),
        entry(5, "group", 2048),
        entry(6, "static_scene", 1000),
        entry(7, "media_clip", 256),
        entry(8, "pixel_matrix", 256),
        entry(9, "frame_array", 1000),
        entry(10, "custom_preset", 256),
        entry(11, "dynamic_text_font", 128),
        entry(12, "dali_interface", 500),
        entry(13, "dali_scene", 16),
        entry(14, "timeline", 1000),
        entry(15, "cuelist", 1000, kTransient),
        entry(16, "trigger", 1024),
        entry(17, "condition", 4096),
        entry(18, "action", 4096),
        entry(19, "controller", 40),
        entry(20, "remote_device", 1024),
        entry(21, "kinet_power_supply", 10500),
        entry(23, "layout", 64),
        entry(28, "object_folder", 256),
        entry(29, "trigger_script", 256),
        entry(30, "universe", 10500),
        entry(31, "dimmercurve", 32),
        entry(32, "crossfadepath", 16),
        entry(33, "fxtable", 32),
        entry(36, "composition", 100),
        entry(43, "adjustment", 100),
        entry(38, "pixture_container", 64),
        entry(40, "io_module", 256),
        entry(41, "io_module_instance", 32768),
        entry(42, "project_replication", 100),
        entry(44, "pixture_group", 2000),
        entry(45, "space", 64),
        entry(48, "scene", 2000),
        entry(49, "fixture_sampler", 0), // no limit on its ids
        entry(50, "station", 100),
        entry(51, "background_element", 640),
        entry(58, "third_party_devices", 1024),
        entry(59, "colour_tag", 100),
        entry(22, "interface_configuration", 40),
        entry(24, "interface_page", 10240),
        entry(25, "interface_page_switcher", 10240),
        entry(26, "interface_control", 163840),
        entry(27, "interface_theme", 40),
        entry(39, "interface_font", 160),
        entry(35, "user_interface_state", 16),
        entry(37, "usage_tracker", 41, kTransient),
        entry(46, "project_condition", 40),
        entry(47, "project_value", 800),
        entry(52, "schedule", 1000),
        entry(53, "integration_bindings", 1000),
        entry(54, "playback_groups", 100),
        entry(55, "dmx_recordings", 1000),
        entry(57, "edmx_pass_through_buses", 8000),
    };
    // One cue-list array per controller, filled while that controller's
    // project is built; never saved with the project.
    for (int i = 0; i < kControllerCueLists; ++i)
        table.push_back(ArrayInfo{kFirstControllerCueList + Archive::ArrayId(i), kTransient,
                                  QStringLiteral("cuelist%1").arg(i), 1000});
    table.push_back(ArrayInfo{Archive::kNoArray, 0, QString(), 0});
    return table;
}

std::vector<ArrayInfo> makeOverrideTable()
{
    return {
        ArrayInfo{52, kPersistent, QStringLiteral("schedule"), 1000},
        ArrayInfo{0, kPersistent, QStringLiteral("misc"), 1},
        ArrayInfo{Archive::kNoArray, 0, QString(), 0},
    };
}

} // namespace

std::span<const Archive::ArrayInfo> projectSectionTable()
{
    static const std::vector<ArrayInfo> table = makeTable();
    return table;
}

std::span<const Archive::ArrayInfo> overrideArrayDefinitions()
{
    static const std::vector<ArrayInfo> table = makeOverrideTable();
    return table;
}

Archive::FormatInfo makeProjectFormatInfo(qint32 quietDelayMs, qint32 maxDelayMs)
{
    Archive::FormatInfo format;
    format.applicationName = QStringLiteral("Tansel");
    format.singleFile = false;
    format.binary = true;
    format.binaryExtension = QStringLiteral("qeva");
    format.textExtension = QStringLiteral("qevat");
    format.headerFileName = QStringLiteral(".tansel_project");
    format.formatVersion = Archive::kCurrentFormatVersion;
    format.quietAutoSaveDelayMs = quietDelayMs;
    format.maxAutoSaveDelayMs = maxDelayMs;
    return format;
}
