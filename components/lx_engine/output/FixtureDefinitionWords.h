#pragma once

// The word tables of fixture definition files and of the fixture library's
// function table, and the look-ups between their words and numbers. A word's
// number is its position in its table. Word look-ups compare whole texts
// exactly and case-sensitively and give the first equal entry, or the
// table's not-found value. Text look-ups give the entry at a number; every
// one of them answers an empty text for a number outside its table, so a
// bad number never reads past a table.
//
// Beside the tables: the numbers some words stand for in a model (range
// modifiers as range flags, crossfade words as stored values, kind letters
// as function kind bits), the range-mode bits of a range name, the function
// table's line form, the translatable names the words are shown under, and
// the limits and message of the definition reader that the vocabulary fixes.
//
// Thread: any; the tables are constants built on first use. The translated
// texts need the application's translators to be installed first.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

#include <optional>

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

// The definition keywords by number.
enum Keyword : int {
    kKeywordComment = 0, // "//"
    kKeywordVersion,
    kKeywordCountWord,   // "count": accepted and ignored
    kKeywordFixture,
    kKeywordManufacturerId,
    kKeywordModelId,
    kKeywordModeId,
    kKeywordEstaId,
    kKeywordRdmModelId,
    kKeywordRdmModeId,
    kKeywordRdmKey,
    kKeywordAliasId,
    kKeywordUuid,
    kKeywordClass,
    kKeywordStandard, // in the table only: rejected as unrecognised
    kKeywordElement,
    kKeywordHidden,
    kKeywordDimensions,
    kKeywordElementCount,
    kKeywordDimmerCurve,
    kKeywordOutput,
    kKeywordPatchGroup,
    kKeywordParameter,
    kKeywordMovement,
    kKeywordDeflection,
    kKeywordOffset,
    kKeywordDefault,
    kKeywordHighlight,
    kKeywordCrossfade,
    kKeywordType,
    kKeywordRange,
    kKeywordGeometry,
    kKeywordPatchMap,
    kKeywordConstant,
    kKeywordShape,
    kKeywordInvertIntensity,
    kKeywordWhiteMode,
    kKeywordPersonality,
    kKeywordGenerator,
    kKeywordHueParams,
    kKeywordHueTable,
    kKeywordHueWhite,
    kKeywordDuplicate,
    kKeywordName,
    kKeywordYoke,
    kKeywordPatchDirection, // in the table only: rejected as unrecognised
};
static_assert(kKeywordPatchDirection + 1 == kKeywordCount);

// Limits of the definition reader that the vocabulary fixes.
constexpr int kMaxSyntaxVersion = 4;     // "version": 0 to 4
constexpr quint32 kMaxModelId = 1023;    // "modelid"
constexpr quint32 kMaxModeId = 63;       // "modeid"
constexpr int kHueTableRowCount = 2048;  // "huetable": exactly this many rows

// Definition keywords ("//", "version", ... "patchdirection"): -1 when unknown.
LX_ENGINE_EXPORT int keywordIndex(const QString &word);
LX_ENGINE_EXPORT QString keywordText(int index);

// Dimmer curves ("linear" ... "squarelaw"): kDimmerCurveCount when unknown.
LX_ENGINE_EXPORT int dimmerCurveIndex(const QString &word);
LX_ENGINE_EXPORT QString dimmerCurveText(int index);

// Element shapes ("square", "circular"): kElementShapeCount when unknown.
LX_ENGINE_EXPORT int elementShapeIndex(const QString &word);
LX_ENGINE_EXPORT QString elementShapeText(int index);

// Model classes ("unknown" ... "rkavel"): kModelClassCount when unknown.
LX_ENGINE_EXPORT int modelClassIndex(const QString &word);
LX_ENGINE_EXPORT QString modelClassText(int index);

// Parameter types ("ltp8bit" ... "htp16bit"): kParameterTypeCount when unknown.
LX_ENGINE_EXPORT int parameterTypeIndex(const QString &word);
LX_ENGINE_EXPORT QString parameterTypeText(int index);

// Crossfade words ("linear", "snap"): kCrossfadeCount when unknown.
LX_ENGINE_EXPORT int crossfadeIndex(const QString &word);
LX_ENGINE_EXPORT QString crossfadeText(int index);
// The value a parameter stores for crossfade word `index` (1 linear,
// 2 snap); 0 outside the table.
LX_ENGINE_EXPORT int crossfadeValue(int index);

// Patch group words ("intensity", "fixture"): kPatchGroupCount when unknown.
// A word's number is the id of its patch group.
LX_ENGINE_EXPORT int patchGroupIndex(const QString &word);
LX_ENGINE_EXPORT QString patchGroupText(int index);
// The name the model stores for the group: "Intensity", "Fixture"
// (translated, context "QObject"); empty outside the table.
LX_ENGINE_EXPORT QString patchGroupDisplayName(int index);

// Range-mode words ("continuous" ... "scan").
LX_ENGINE_EXPORT QString rangeModeText(int index);
// The RangeMode bits of a range name: bit i is set when the name contains
// range-mode word i anywhere (case-sensitive), also inside a longer word.
LX_ENGINE_EXPORT quint16 rangeModeBits(const QString &rangeName);

// Range modifiers ("%", "CENTRE", "WRAP"): kRangeModifierCount when unknown.
LX_ENGINE_EXPORT int rangeModifierIndex(const QString &word);
LX_ENGINE_EXPORT QString rangeModifierText(int index);
// The ParamRange flag of modifier `index` (0x02, 0x04, 0x20); 0 outside
// the table.
LX_ENGINE_EXPORT quint16 rangeModifierFlag(int index);

// Function kind letters ("i" ... "a", an empty entry, then "ipcbsmla").
LX_ENGINE_EXPORT QString functionKindLetterText(int index);
// The kind bit of a kind letter: "i" 1, "p" 2, "c" 4, "b" 8, "s" 16, "m" 32,
// "l" 64, "a" 128; 0 for any other text.
LX_ENGINE_EXPORT quint8 functionKindBit(const QString &letter);
// The display name of a kind bit ("Intensity", "Position", "Colour", "Beam
// Image", "Beam Shape", "Media", "Control", "Calculated"; translated,
// context "Kind"); empty for a value that is not one of the eight bits.
LX_ENGINE_EXPORT QString functionKindName(quint32 kindBit);

// One line of the library's function table: name = letter.
struct FunctionLine
{
    QString name;
    quint8 kindBit = 0;
};
// The pattern of a function table line, "^\\s*(.+?)\\s*=\\s*([%1])\\s*$"
// with the kind letters ("ipcbsmla") in place of %1.
LX_ENGINE_EXPORT QString functionLinePattern();
// The name (blanks around it removed) and kind bit of a function table
// line; nothing for a line that does not match, which the reader skips
// (a letter other than the eight, no name, no equals sign).
LX_ENGINE_EXPORT std::optional<FunctionLine> parseFunctionLine(const QString &line);

// The reader's message for a line without an equals sign or with a keyword
// that is not in the table: "Unrecognised keyword at line %1" (translated,
// context "QObject").
LX_ENGINE_EXPORT QString unrecognisedKeywordMessage(int lineNumber);

// Writes the line keyword " = " value "\r\n" to `device` as UTF-8. Returns
// true when the device accepted at least one byte; a keyword index outside
// the keyword table or a missing device writes nothing and returns false.
LX_ENGINE_EXPORT bool writeDefinitionLine(QIODevice *device, int keywordIndex, const QString &value);

} // namespace FixtureDefinitionWords
