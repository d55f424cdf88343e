#pragma once

// The subfolders of a project's working folder, which the project container
// carries under the same names, and which of them each step handles:
//
//   folder               Save As / Archive copy   cleared before unpacking
//   "archive.qeva"       no (database written)    yes
//   "resources"          yes                      no
//   "framearrays"        yes                      no
//   "media_images"       yes                      no
//   "web_interface"      yes                      yes
//   "custom_theme"       yes                      yes
//   "custom_certificate" yes                      yes
//   "io_modules"         yes                      yes
//   "gobos"              yes                      yes
//   "dmx_recordings"     yes                      no
//   "interfacefonts"     no                       no
//
// Constants; any thread.

#include "zephon_core/app/TanselBaseProject.h"

#include <array>

namespace ProjectFolders {

// The database folder ("cuelist.qeva" and the other array files).
inline constexpr const char *kDatabase = TanselBaseProject::kDatabaseFolderName;
inline constexpr const char *kResources = "resources";
// Compiled matrix effects.
inline constexpr const char *kFrameArrays = "framearrays";
inline constexpr const char *kMediaImages = "media_images";
// The three folders of the custom web interface.
inline constexpr const char *kWebInterface = "web_interface";
inline constexpr const char *kCustomTheme = "custom_theme";
inline constexpr const char *kCustomCertificate = "custom_certificate";
// IO-module packages.
inline constexpr const char *kIoModules = "io_modules";
// Gobo images.
inline constexpr const char *kGobos = "gobos";
inline constexpr const char *kDmxRecordings = "dmx_recordings";
// Touch-panel interface fonts.
inline constexpr const char *kInterfaceFonts = "interfacefonts";

// Copied into the new working folder by Save As and Archive.
inline constexpr std::array<const char *, 9> kCopiedBySaveAs{
    kResources, kFrameArrays, kMediaImages, kWebInterface, kCustomTheme, kCustomCertificate,
    kIoModules, kGobos,       kDmxRecordings,
};

// Removed from an existing working folder before a project file is unpacked
// into it: the container always carries these whole, so stale content of an
// earlier open must not survive.
inline constexpr std::array<const char *, 6> kClearedBeforeUnpacking{
    kDatabase, kIoModules, kWebInterface, kCustomTheme, kCustomCertificate, kGobos,
};

} // namespace ProjectFolders
