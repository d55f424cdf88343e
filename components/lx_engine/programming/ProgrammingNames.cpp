#include "components/lx_engine/programming/ProgrammingNames.h"

#include "components/lx_engine/programming/CrossfadePath.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <array>
#include <span>

namespace {

constexpr char kContext[] = "ProgrammingNames";

struct SourceText
{
    const char *source;
    const char *comment;
};

QString translated(const SourceText &text)
{
    return QCoreApplication::translate(kContext, text.source, text.comment);
}

QString unknown()
{
    return QCoreApplication::translate(kContext, "Unknown");
}

QStringList translatedAll(std::span<const SourceText> texts)
{
    QStringList names;
    names.reserve(qsizetype(texts.size()));
    for (const SourceText &text : texts)
        names.append(translated(text));
    return names;
}

QString nameIn(const QStringList &names, int number)
{
    return number >= 0 && number < names.size() ? names.at(number) : unknown();
}

const SourceText kContentTargets[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Primary", "Content Target name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Secondary", "Content Target name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Target 3", "Content Target name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Target 4", "Content Target name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Target 5", "Content Target name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Target 6", "Content Target name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Target 7", "Content Target name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Target 8", "Content Target name"),
};
const SourceText kAllContentTargets =
    QT_TRANSLATE_NOOP3("ProgrammingNames", "All Content Targets", "Content Target name");
constexpr quint8 kAllContentTargetsNumber = 255;

const SourceText kDimmerCurves[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Linear", "Dimmer curve name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "NonDim", "Dimmer curve name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "5% Preheat", "Dimmer curve name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "10% Preheat", "Dimmer curve name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Accelerate", "Dimmer curve name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Brake", "Dimmer curve name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Damped", "Dimmer curve name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Square Law", "Dimmer curve name"),
};

const SourceText kOutputResolutions[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Auto", "DVI Resolution String"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "1920x1080", "DVI Resolution String"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "1600x1200", "DVI Resolution String"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "1280x1024", "DVI Resolution String"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "1440x900", "DVI Resolution String"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "1024x768", "DVI Resolution String"),
};

const SourceText kEffectShapes[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "None", "Effect shape name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Sine", "Effect shape name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Cosine", "Effect shape name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Square", "Effect shape name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Triangle", "Effect shape name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Ramp Up", "Effect shape name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Ramp Down", "Effect shape name"),
};

const SourceText kElementShapes[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Square", "Element shape name"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Round", "Element shape name"),
};

const SourceText kChannelKinds[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Intensity", "Kind"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Position", "Kind"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Colour", "Kind"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Beam Image", "Kind"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Beam Shape", "Kind"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Media", "Kind"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Control", "Kind"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Calculated", "Kind"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "DALI", "Kind"),
};

const SourceText kOffsetStyles[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "None", "Offset Style"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Spread", "Offset Style"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Chaser", "Offset Style"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Once", "Offset Style"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Chaser-Once", "Offset Style"),
};

const SourceText kSkewTypes2D[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "None", "2D Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Wipe", "2D Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Iris Open", "2D Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Iris Close", "2D Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Radial Wipe (CW)", "2D Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Curtain Open", "2D Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Curtain Close", "2D Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Radial Wipe (CCW)", "2D Skew Type"),
};

const SourceText kSkewDirections[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Forwards", "Skew Direction"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Backwards", "Skew Direction"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "In", "Skew Direction"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Out", "Skew Direction"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Shuffled", "Skew Direction"),
};

const SourceText kSkewTypes[] = {
    QT_TRANSLATE_NOOP3("ProgrammingNames", "None", "Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Snaps", "Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Individually", "Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Wave", "Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Spread", "Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Staggered", "Skew Type"),
    QT_TRANSLATE_NOOP3("ProgrammingNames", "Multispeed", "Skew Type"),
};

template <size_t N>
QString translatedIn(const SourceText (&texts)[N], int number)
{
    return number >= 0 && size_t(number) < N ? translated(texts[number]) : unknown();
}

constexpr std::array<quint32, 8> kContentTargetColours = {
    0xFF0000FFu, 0xFFFF0000u, 0xFF00C641u, 0xFFFFDB00u, 0xFF00FFD4u, 0xFFFF7400u, 0xFF8B0034u, 0xFF8B5600u,
};
constexpr int kNoSingleTarget = 253;
constexpr quint32 kNoSingleTargetColour = 0xFF404040u;

} // namespace

QString contentTargetName(int number)
{
    const quint8 byte = quint8(number);
    if (byte == kAllContentTargetsNumber)
        return translated(kAllContentTargets);
    return translatedIn(kContentTargets, byte);
}

QString crossfadePathName(int number)
{
    static const QStringList s_names = [] {
        QStringList names;
        for (int path = 0; path < CrossfadePath::kBuiltInCount; ++path)
            names.append(CrossfadePath::builtInName(path));
        return names;
    }();
    return nameIn(s_names, number);
}

QString dimmerCurveName(int number)
{
    return translatedIn(kDimmerCurves, number);
}

QString outputResolutionName(int number)
{
    static const QStringList s_names = translatedAll(kOutputResolutions);
    return nameIn(s_names, quint8(number));
}

QString effectShapeName(int number)
{
    static const QStringList s_names = translatedAll(kEffectShapes);
    return nameIn(s_names, number);
}

QString elementShapeName(int number)
{
    return translatedIn(kElementShapes, number);
}

QString channelKindName(int number)
{
    static const QStringList s_names = translatedAll(kChannelKinds);
    return nameIn(s_names, number);
}

QString offsetStyleName(int number)
{
    static const QStringList s_names = translatedAll(kOffsetStyles);
    return nameIn(s_names, number);
}

QString skewType2DName(int number)
{
    static const QStringList s_names = translatedAll(kSkewTypes2D);
    return nameIn(s_names, number);
}

QString skewDirectionName(int number)
{
    static const QStringList s_names = translatedAll(kSkewDirections);
    return nameIn(s_names, number);
}

QString skewTypeName(int number)
{
    static const QStringList s_names = translatedAll(kSkewTypes);
    return nameIn(s_names, number);
}

quint32 contentTargetColour(int number)
{
    if (number >= 0 && size_t(number) < kContentTargetColours.size())
        return kContentTargetColours[size_t(number)];
    return number == kNoSingleTarget ? kNoSingleTargetColour : 0u;
}

bool contentTargetOutlineDashed(int number)
{
    return number == kNoSingleTarget;
}

int colourChannelRank(const QString &name)
{
    static const char *const kRanked[] = {"red", "green", "blue", "amber", "white"};
    int rank = 0;
    for (const char *ranked : kRanked) {
        if (name.compare(QLatin1String(ranked), Qt::CaseInsensitive) == 0)
            return rank;
        ++rank;
    }
    return rank;
}
