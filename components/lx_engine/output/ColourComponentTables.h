#pragma once

// The built-in colour component tables that the hue-table conversion of
// fixture models copies into hue tables: for each light source a fixture may
// mix with (red, green, blue, amber, red and green beside amber, white), its
// level 0..255 at each of the 2048 hue steps of a hue table, and the rule
// that picks the components of a colour-mixing model element.
//
// Components (number, name):
//   0 "Red"    1 "Green"   2 "Blue"   3 "Amber"
//   4 "Red"    (beside amber)          5 "Green" (beside amber)
//   6 "White"  7 "White"   (additive); both 0 at every step
// Red, green and blue follow the fully saturated hue at full value: for step
// s, h = (s + 1) x 6 / 2048, k = (n + h) mod 6 and the level is
// 255 x (1 - max(0, min(k, 4 - k, 1))) rounded half up, with n = 5, 3, 1.
// Green's first sixth (steps 0-340) is floor((255 s + 85) / 340) instead.
// Components 3 to 5 replace the red-yellow sixth by straight ramps so that
// amber takes over between red and green.
//
// Thread: any. The tables are built once, on first use (thread-safe static
// initialisation), and never change.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/HueTable.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

struct FixtureModelElement;

namespace ColourComponentTables {

constexpr int kComponentCount = 8;
enum Component : int {
    kRed = 0,
    kGreen = 1,
    kBlue = 2,
    kAmber = 3,
    kRedBesideAmber = 4,
    kGreenBesideAmber = 5,
    kWhite = 6,
    kWhiteAdditive = 7,
};

// The levels of `component` (0 to kComponentCount - 1; any other number gives
// a table of zeros).
LX_ENGINE_EXPORT const HueTable::Levels &levels(int component);
// Its name (not translated: it is stored); empty for an unknown number.
LX_ENGINE_EXPORT QString name(int component);
// The library function whose parameter the component takes over: 1 for
// components 0 and 4, 2 for 1 and 5, 3 for 2, 5 for 3, 6 for 6 and 7;
// -1 for an unknown number.
LX_ENGINE_EXPORT int functionOf(int component);

// The components of a colour-mixing element, ordered by the channel offsets
// of its parameters of functions 1, 2, 3, 6 and 5 (a parameter at an offset
// already taken replaces the earlier one's component): function 1 gives 4
// when the element has kFlagHasAmber, else 0; function 2 gives 5 with amber,
// else 1; function 3 gives 2; function 5 gives 3; function 6 gives 7 with
// kFlagWhiteAdditive, else 6. Nothing when one of these parameters has more
// than one range or the element has none of them.
LX_ENGINE_EXPORT std::optional<std::vector<int>> hueComponents(const FixtureModelElement &element);

} // namespace ColourComponentTables
