#include "components/lx_engine/output/FixtureDefinitionWords.h"

#include "components/lx_engine/output/ParamRange.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QIODevice>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <iterator>

namespace FixtureDefinitionWords {

namespace {

// Function-local statics: built once, safely for concurrent first callers.
const QStringList &keywords()
{
    static const QStringList table{
        QStringLiteral("//"),           QStringLiteral("version"),          QStringLiteral("count"),
        QStringLiteral("fixture"),      QStringLiteral("manuid"),           QStringLiteral("modelid"),
        QStringLiteral("modeid"),       QStringLiteral("estaid"),           QStringLiteral("rdmmodelid"),
        QStringLiteral("rdmmodeid"),    QStringLiteral("rdmkey"),           QStringLiteral("aliasid"),
        QStringLiteral("uuid"),         QStringLiteral("class"),            QStringLiteral("standard"),
        QStringLiteral("element"),      QStringLiteral("hidden"),           QStringLiteral("dimensions"),
        QStringLiteral("elementcount"), QStringLiteral("dimmercurve"),      QStringLiteral("output"),
        QStringLiteral("patchgroup"),   QStringLiteral("parameter"),        QStringLiteral("movement"),
        QStringLiteral("deflection"),   QStringLiteral("offset"),           QStringLiteral("default"),
        QStringLiteral("highlight"),    QStringLiteral("crossfade"),        QStringLiteral("type"),
        QStringLiteral("range"),        QStringLiteral("geometry"),         QStringLiteral("patchmap"),
        QStringLiteral("constant"),     QStringLiteral("shape"),            QStringLiteral("invert_intensity"),
        QStringLiteral("white_mode"),   QStringLiteral("personality"),      QStringLiteral("generator"),
        QStringLiteral("hueparams"),    QStringLiteral("huetable"),         QStringLiteral("huewhite"),
        QStringLiteral("duplicate"),    QStringLiteral("name"),             QStringLiteral("yoke"),
        QStringLiteral("patchdirection"),
    };
    return table;
}

const QStringList &dimmerCurves()
{
    static const QStringList table{
        QStringLiteral("linear"),     QStringLiteral("nondim"), QStringLiteral("prewarm5"), QStringLiteral("prewarm10"),
        QStringLiteral("accelerate"), QStringLiteral("brake"),  QStringLiteral("damped"),   QStringLiteral("squarelaw"),
    };
    return table;
}

const QStringList &elementShapes()
{
    static const QStringList table{QStringLiteral("square"), QStringLiteral("circular")};
    return table;
}

const QStringList &modelClasses()
{
    static const QStringList table{
        QStringLiteral("unknown"), QStringLiteral("conventional"), QStringLiteral("accessory"),
        QStringLiteral("controller"), QStringLiteral("led"), QStringLiteral("spot"),
        QStringLiteral("wash"), QStringLiteral("mirror"), QStringLiteral("media"),
        QStringLiteral("dali"), QStringLiteral("fountain"), QStringLiteral("rkavel"),
    };
    return table;
}

const QStringList &parameterTypes()
{
    static const QStringList table{QStringLiteral("ltp8bit"), QStringLiteral("htp8bit"), QStringLiteral("ltp16bit"),
                                   QStringLiteral("htp16bit")};
    return table;
}

const QStringList &crossfades()
{
    static const QStringList table{QStringLiteral("linear"), QStringLiteral("snap")};
    return table;
}

const QStringList &patchGroups()
{
    static const QStringList table{QStringLiteral("intensity"), QStringLiteral("fixture")};
    return table;
}

const QStringList &rangeModes()
{
    static const QStringList table{
        QStringLiteral("continuous"), QStringLiteral("snap"), QStringLiteral("spin>"), QStringLiteral("spin<"),
        QStringLiteral("spin="),      QStringLiteral("index"), QStringLiteral(">>"),   QStringLiteral("<<"),
        QStringLiteral("<>"),         QStringLiteral("shake"), QStringLiteral("scan"),
    };
    return table;
}

const QStringList &rangeModifiers()
{
    static const QStringList table{QStringLiteral("%"), QStringLiteral("CENTRE"), QStringLiteral("WRAP")};
    return table;
}

const QStringList &functionKindLetters()
{
    static const QStringList table{
        QStringLiteral("i"), QStringLiteral("p"), QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("s"),
        QStringLiteral("m"), QStringLiteral("l"), QStringLiteral("a"), QString(),           QStringLiteral("ipcbsmla"),
    };
    return table;
}

// The ParamRange flags of the range modifiers, by modifier number.
constexpr quint16 kRangeModifierFlags[kRangeModifierCount] = {
    ParamRange::kFlagPercentage, ParamRange::kFlagCentre, ParamRange::kFlagWrap};

// Crossfade word i is stored as i + 1.
constexpr int kFirstCrossfadeValue = 1;

// The display names of the kind bits, by bit position (letter order).
constexpr const char *kKindNames[8] = {
    QT_TRANSLATE_NOOP("Kind", "Intensity"),  QT_TRANSLATE_NOOP("Kind", "Position"),
    QT_TRANSLATE_NOOP("Kind", "Colour"),     QT_TRANSLATE_NOOP("Kind", "Beam Image"),
    QT_TRANSLATE_NOOP("Kind", "Beam Shape"), QT_TRANSLATE_NOOP("Kind", "Media"),
    QT_TRANSLATE_NOOP("Kind", "Control"),    QT_TRANSLATE_NOOP("Kind", "Calculated"),
};

// The entry of the kind letter table that lists all eight letters.
constexpr int kAllKindLettersEntry = 9;

// First exact, case-sensitive match, else `notFound`.
int indexIn(const QStringList &table, const QString &word, int notFound)
{
    const qsizetype index = table.indexOf(word);
    return index < 0 ? notFound : int(index);
}

QString textIn(const QStringList &table, int index)
{
    return index >= 0 && index < table.size() ? table.at(index) : QString();
}

} // namespace

int keywordIndex(const QString &word)
{
    return indexIn(keywords(), word, -1);
}

QString keywordText(int index)
{
    return textIn(keywords(), index);
}

int dimmerCurveIndex(const QString &word)
{
    return indexIn(dimmerCurves(), word, kDimmerCurveCount);
}

QString dimmerCurveText(int index)
{
    return textIn(dimmerCurves(), index);
}

int elementShapeIndex(const QString &word)
{
    return indexIn(elementShapes(), word, kElementShapeCount);
}

QString elementShapeText(int index)
{
    return textIn(elementShapes(), index);
}

int modelClassIndex(const QString &word)
{
    return indexIn(modelClasses(), word, kModelClassCount);
}

QString modelClassText(int index)
{
    return textIn(modelClasses(), index);
}

int parameterTypeIndex(const QString &word)
{
    return indexIn(parameterTypes(), word, kParameterTypeCount);
}

QString parameterTypeText(int index)
{
    return textIn(parameterTypes(), index);
}

int crossfadeIndex(const QString &word)
{
    return indexIn(crossfades(), word, kCrossfadeCount);
}

int crossfadeValue(int index)
{
    return index >= 0 && index < kCrossfadeCount ? index + kFirstCrossfadeValue : 0;
}

int patchGroupIndex(const QString &word)
{
    return indexIn(patchGroups(), word, kPatchGroupCount);
}

QString patchGroupDisplayName(int index)
{
    switch (index) {
    case 0:
        return QObject::tr("Intensity");
    case 1:
        return QObject::tr("Fixture");
    default:
        return QString();
    }
}

quint16 rangeModeBits(const QString &rangeName)
{
    quint16 bits = 0;
    const QStringList &words = rangeModes();
    for (int i = 0; i < words.size(); ++i) {
        if (rangeName.contains(words.at(i), Qt::CaseSensitive))
            bits |= quint16(1u << i);
    }
    return bits;
}

int rangeModifierIndex(const QString &word)
{
    return indexIn(rangeModifiers(), word, kRangeModifierCount);
}

quint16 rangeModifierFlag(int index)
{
    return index >= 0 && index < kRangeModifierCount ? kRangeModifierFlags[index] : 0;
}

quint8 functionKindBit(const QString &letter)
{
    // The eight letters stand before the empty entry; their bit is their place.
    for (int i = 0; i < int(std::size(kKindNames)); ++i) {
        if (letter == functionKindLetters().at(i))
            return quint8(1u << i);
    }
    return 0;
}

QString functionKindName(quint32 kindBit)
{
    for (int i = 0; i < int(std::size(kKindNames)); ++i) {
        if (kindBit == (1u << i))
            return QCoreApplication::translate("Kind", kKindNames[i]);
    }
    return QString();
}

QString functionLinePattern()
{
    return QStringLiteral("^\\s*(.+?)\\s*=\\s*([%1])\\s*$").arg(functionKindLetters().at(kAllKindLettersEntry));
}

std::optional<FunctionLine> parseFunctionLine(const QString &line)
{
    static const QRegularExpression pattern(functionLinePattern());
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return FunctionLine{match.captured(1), functionKindBit(match.captured(2))};
}

QString unrecognisedKeywordMessage(int lineNumber)
{
    return QObject::tr("Unrecognised keyword at line %1").arg(lineNumber);
}

QString crossfadeText(int index)
{
    return textIn(crossfades(), index);
}

QString patchGroupText(int index)
{
    return textIn(patchGroups(), index);
}

QString rangeModeText(int index)
{
    return textIn(rangeModes(), index);
}

QString rangeModifierText(int index)
{
    return textIn(rangeModifiers(), index);
}

QString functionKindLetterText(int index)
{
    return textIn(functionKindLetters(), index);
}

bool writeDefinitionLine(QIODevice *device, int keywordIndex, const QString &value)
{
    if (device == nullptr || keywordIndex < 0 || keywordIndex >= kKeywordCount)
        return false;
    const QString line = keywords().at(keywordIndex) + QStringLiteral(" = ") + value + QStringLiteral("\r\n");
    return device->write(line.toUtf8()) > 0;
}

} // namespace FixtureDefinitionWords
