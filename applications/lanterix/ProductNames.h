#pragma once

// The design program's product texts: the names under which it keeps its
// settings and logs, shows itself and describes itself to a crash monitor,
// and its project file extensions. The program uses these and no others.

inline constexpr char kOrganisationName[] = "Quelby Duzirire";
inline constexpr char kApplicationName[] = "Lanterix 2";
inline constexpr char kShortProductName[] = "Lanterix";
inline constexpr char kProductName[] = "Quelby Lanterix";
inline constexpr char kMakerName[] = "Quelby";
// Without the dot.
inline constexpr char kProjectExtension[] = "ql2";
// Also opened; removed from the names suggested for saving.
inline constexpr char kSecondProjectExtension[] = "vl2";
inline constexpr char kUsbEthServiceName[] = "Quelby USB To Ethernet Bridge";
inline constexpr char kOtherProductName[] = "Quelby Morvak";
inline constexpr char kSplashTextColour[] = "#4d4d4d";
