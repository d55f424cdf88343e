#pragma once

// The firmware version this program expects on each remote device type of
// the catalogue (type codes 101 to 119), and the check the controller
// sessions and the firmware reload page make against it. Any thread; pure
// functions over a constant table.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/SoftwareVersion.h"

// The expected version of `typeCode`; the null version outside 101 to 119.
[[nodiscard]] LX_ENGINE_EXPORT SoftwareVersion requiredFirmwareVersion(int typeCode);

// True for a type code outside 101 to 119 and for a type whose expected
// major, minor and patch are all 0; otherwise true only when all four bytes
// of `version` (the tag byte included) equal the expected version's.
[[nodiscard]] LX_ENGINE_EXPORT bool firmwareVersionMatches(int typeCode, const SoftwareVersion &version);
