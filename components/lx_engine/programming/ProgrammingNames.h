#pragma once

// Display names of the small enumerations of programming content (content
// targets, crossfade paths, dimmer curves, output resolutions, effect shapes,
// element shapes, channel kinds, offset and skew styles), for editors,
// reports and descriptions. Each maps a number to its translated text and
// any number outside the enumeration to "Unknown". The content target,
// dimmer curve and element shape names are translated on each call; the
// other tables are translated once, on their first use.
//
// Thread: any (the once-built tables are function statics).

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

// Content targets 0 to 7 and 255 ("All Content Targets"); the number is
// taken as its low byte (511 names 255).
LX_ENGINE_EXPORT QString contentTargetName(int number);
// Crossfade paths 0 to 13 (the built-in path names).
LX_ENGINE_EXPORT QString crossfadePathName(int number);
// Dimmer curves 0 to 7 (the built-in curve names, DimmerCurve::BuiltIn).
LX_ENGINE_EXPORT QString dimmerCurveName(int number);
// Output resolutions 0 ("Auto") to 5; the number is taken as its low byte.
LX_ENGINE_EXPORT QString outputResolutionName(int number);
// Effect shapes 0 "None", 1 "Sine", ... 6 "Ramp Down". Not the order of the
// built-in effect tables (FxTable::builtInName).
LX_ENGINE_EXPORT QString effectShapeName(int number);
// Element shapes 0 "Square", 1 "Round".
LX_ENGINE_EXPORT QString elementShapeName(int number);
// Channel kinds 0 "Intensity" to 8 "DALI".
LX_ENGINE_EXPORT QString channelKindName(int number);
// Offset styles 0 "None" to 4 "Chaser-Once".
LX_ENGINE_EXPORT QString offsetStyleName(int number);
// 2D skew types 0 "None" to 7 "Radial Wipe (CCW)".
LX_ENGINE_EXPORT QString skewType2DName(int number);
// Skew directions 0 "Forwards" to 4 "Shuffled".
LX_ENGINE_EXPORT QString skewDirectionName(int number);
// Skew types 0 "None" to 6 "Multispeed".
LX_ENGINE_EXPORT QString skewTypeName(int number);

// The opaque ARGB colour in which content of target `number` is drawn on the
// layout plan (0 to 7, and 253 for content of no single target); 0 (fully
// transparent) for any other number.
LX_ENGINE_EXPORT quint32 contentTargetColour(int number);
// True for the one target drawn with a dashed outline (253); others are solid.
LX_ENGINE_EXPORT bool contentTargetOutlineDashed(int number);

// The place of a colour channel name when colour channels are listed:
// "red" 0, "green" 1, "blue" 2, "amber" 3, "white" 4, any other name 5.
// Letter case is ignored.
LX_ENGINE_EXPORT int colourChannelRank(const QString &name);
