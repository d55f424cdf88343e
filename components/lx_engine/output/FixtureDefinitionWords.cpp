#include "components/lx_engine/output/FixtureDefinitionWords.h"

#include <QtCore/QIODevice>
#include <QtCore/QStringList>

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

int parameterTypeIndex(const QString &word)
{
    return indexIn(parameterTypes(), word, kParameterTypeCount);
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
