#pragma once

// The random colour list of the Random preset and of random gradients: from a
// first colour, a count and a seed, the later colours step round the hue
// circle by random amounts at the first colour's saturation and value, and
// their fifth component (colour temperature) wanders by random amounts. The
// same seed, first colour and count always give the same list.
//
// Thread: any; no state.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/RGBData.h"

#include <vector>

// Regenerates `colours` in place: nothing for an empty list; otherwise the
// list is cut or extended to `count` (new entries start as the unset colour),
// the first colour is kept and every later colour gets new red, green, blue
// (mask bits 0-2 set) and fifth component (mask bit 4 set); their fourth
// component is kept. The hue and fifth-component draws come from two
// generators, each seeded with `seed` (1 when it is 0).
LX_ENGINE_EXPORT void regenerateRandomColours(std::vector<RGBData> &colours, int count, quint32 seed);

// The colour list of a random-gradient parameter record: `count` colours
// starting with `first` (empty for a count of 0 or less).
LX_ENGINE_EXPORT std::vector<RGBData> randomGradientColours(const RGBData &first, int count, quint32 seed);
