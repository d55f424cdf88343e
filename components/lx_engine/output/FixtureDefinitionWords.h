#pragma once

// The word tables of fixture definition files and of the fixture library's
// function table, and the look-ups between their words and numbers. A word's
// number is its position in its table. Word look-ups compare whole texts
// exactly and case-sensitively and give the first equal entry, or the
// table's not-found value. Text look-ups give the entry at a number; every
// one of them answers an empty text for a number outside its table, so a
// bad number never reads past a table.
//
// Thread: any; the tables are constants built on first use.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

class QIODevice;

namespace FixtureDefinitionWords {

constexpr int kKeywordCount = 46;
constexpr int kDimmerCurveCount = 8;
constexpr int kElementShapeCount = 2;
constexpr int kModelClassCount = 12;
constexpr int kParameterTypeCount = 4;
constexpr int kCrossfadeCount = 2;
constexpr int kPatchGroupCount = 2;
constexpr int kRangeModeCount = 11;
constexpr int kRangeModifierCount = 3;
constexpr int kFunctionKindLetterCount = 10;

// Definition keywords ("//", "version", ... "patchdirection"): -1 when unknown.
LX_ENGINE_EXPORT int keywordIndex(const QString &word);
LX_ENGINE_EXPORT QString keywordText(int index);

// Dimmer curves ("linear" ... "squarelaw"): kDimmerCurveCount when unknown.
LX_ENGINE_EXPORT int dimmerCurveIndex(const QString &word);

// Element shapes ("square", "circular"): kElementShapeCount when unknown.
LX_ENGINE_EXPORT int elementShapeIndex(const QString &word);
LX_ENGINE_EXPORT QString elementShapeText(int index);

// Model classes ("unknown" ... "rkavel"): kModelClassCount when unknown.
LX_ENGINE_EXPORT int modelClassIndex(const QString &word);

// Parameter types ("ltp8bit" ... "htp16bit"): kParameterTypeCount when unknown.
LX_ENGINE_EXPORT int parameterTypeIndex(const QString &word);

// Crossfade words ("linear", "snap").
LX_ENGINE_EXPORT QString crossfadeText(int index);
// Patch group words ("intensity", "fixture").
LX_ENGINE_EXPORT QString patchGroupText(int index);
// Range-mode words ("continuous" ... "scan").
LX_ENGINE_EXPORT QString rangeModeText(int index);
// Range modifiers ("%", "CENTRE", "WRAP").
LX_ENGINE_EXPORT QString rangeModifierText(int index);
// Function kind letters ("i" ... "a", an empty entry, then "ipcbsmla").
LX_ENGINE_EXPORT QString functionKindLetterText(int index);

// Writes the line keyword " = " value "\r\n" to `device` as UTF-8. Returns
// true when the device accepted at least one byte; a keyword index outside
// the keyword table or a missing device writes nothing and returns false.
LX_ENGINE_EXPORT bool writeDefinitionLine(QIODevice *device, int keywordIndex, const QString &value);

} // namespace FixtureDefinitionWords
