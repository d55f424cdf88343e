#include "components/lx_engine/programming/ContourParameters.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

#include <cstring>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{ContourParameters::kRecordTag, "ContourParameters"};

constexpr char kTypeContext[] = "Contour type";
constexpr char kRepeatContext[] = "Contour repeat";

const char *const kTypeNames[] = {
    QT_TRANSLATE_NOOP("Contour type", "Linear"),
    QT_TRANSLATE_NOOP("Contour type", "Radial"),
    QT_TRANSLATE_NOOP("Contour type", "Conical"),
    QT_TRANSLATE_NOOP("Contour type", "Square"),
    QT_TRANSLATE_NOOP("Contour type", "Noise"),
    QT_TRANSLATE_NOOP("Contour type", "Perlin Noise"),
    QT_TRANSLATE_NOOP("Contour type", "Bilinear"),
};

const char *const kRepeatStyleNames[] = {
    QT_TRANSLATE_NOOP("Contour repeat", "None"),
    QT_TRANSLATE_NOOP("Contour repeat", "Sawtooth"),
    QT_TRANSLATE_NOOP("Contour repeat", "Triangle"),
};

template <std::size_t N>
QString nameIn(const char *context, const char *const (&names)[N], int number)
{
    if (number < 0 || std::size_t(number) >= N)
        return QString();
    return QCoreApplication::translate(context, names[number]);
}

template <class T>
void takeUnlessMixed(T &field, T other, T mixed)
{
    if (other != mixed)
        field = other;
}
} // namespace

QString ContourParameters::typeName(int type)
{
    return nameIn(kTypeContext, kTypeNames, type);
}

QString ContourParameters::repeatStyleName(int style)
{
    return nameIn(kRepeatContext, kRepeatStyleNames, style);
}

ContourParameters::Layout ContourParameters::layoutOf(quint16 type)
{
    if (type > kLastType)
        return Layout::None;
    if (type == kNoise || type == kPerlinNoise)
        return Layout::Noise;
    if (type == 7)
        return Layout::Value7;
    return Layout::Angular;
}

qint16 ContourParameters::word(int index) const
{
    qint16 value = 0;
    std::memcpy(&value, m_area.data() + index * 2, sizeof value);
    return value;
}

void ContourParameters::setWord(int index, qint16 value)
{
    std::memcpy(m_area.data() + index * 2, &value, sizeof value);
}

qint32 ContourParameters::doubleWord(int wordIndex) const
{
    qint32 value = 0;
    std::memcpy(&value, m_area.data() + wordIndex * 2, sizeof value);
    return value;
}

void ContourParameters::setDoubleWord(int wordIndex, qint32 value)
{
    std::memcpy(m_area.data() + wordIndex * 2, &value, sizeof value);
}

bool ContourParameters::equals(const ContourParameters &other) const
{
    if (m_contourType != other.m_contourType)
        return false;
    switch (layoutOf(m_contourType)) {
    case Layout::None:
        return false;
    case Layout::Noise:
        return xScale() == other.xScale() && yScale() == other.yScale() && depth() == other.depth()
               && seed() == other.seed();
    case Layout::Value7:
        return value7() == other.value7();
    case Layout::Angular:
        return angle() == other.angle() && extra() == other.extra() && repeatCount() == other.repeatCount()
               && m_repeatStyle == other.m_repeatStyle;
    }
    return false;
}

void ContourParameters::intersect(const ContourParameters &other)
{
    if (m_contourType != other.m_contourType) {
        m_contourType = kMixedType;
        return;
    }
    switch (layoutOf(m_contourType)) {
    case Layout::None:
        return;
    case Layout::Noise:
        for (int i = 0; i < 4; ++i)
            if (word(i) != other.word(i))
                setWord(i, kMixedScale);
        return;
    case Layout::Value7:
        if (value7() != other.value7())
            setValue7(kMixedValue7);
        return;
    case Layout::Angular:
        if (angle() != other.angle())
            setAngle(kMixedScale);
        if (extra() != other.extra())
            setExtra(kMixedExtra);
        if (repeatCount() != other.repeatCount())
            setRepeatCount(kMixedRepeatCount);
        if (m_repeatStyle != other.m_repeatStyle)
            m_repeatStyle = kMixedRepeatStyle;
        return;
    }
}

void ContourParameters::applyPartial(const ContourParameters &other)
{
    if (other.m_contourType == kMixedType)
        return;
    m_contourType = other.m_contourType;
    switch (layoutOf(m_contourType)) {
    case Layout::None:
        return;
    case Layout::Noise:
        for (int i = 0; i < 4; ++i)
            if (other.word(i) != kMixedScale)
                setWord(i, other.word(i));
        return;
    case Layout::Value7:
        if (other.value7() != kMixedValue7)
            setValue7(other.value7());
        return;
    case Layout::Angular: {
        if (other.angle() != kMixedScale)
            setAngle(other.angle());
        if (other.extra() != kMixedExtra)
            setExtra(other.extra());
        if (other.repeatCount() != kMixedRepeatCount)
            setRepeatCount(other.repeatCount());
        takeUnlessMixed(m_repeatStyle, other.m_repeatStyle, kMixedRepeatStyle);
        return;
    }
    }
}

void ContourParameters::load(InStream &stream)
{
    qint16 type = 0;
    stream >> type;
    m_contourType = quint16(type);
    switch (layoutOf(m_contourType)) {
    case Layout::None:
        return;
    case Layout::Noise: {
        qint16 values[4] = {};
        stream >> values[0] >> values[1] >> values[2] >> values[3];
        if (stream.version() < kDepthLimitVersion && values[2] > kMaxOldDepth)
            values[2] = kMaxOldDepth;
        for (int i = 0; i < 4; ++i)
            setWord(i, values[i]);
        return;
    }
    case Layout::Value7: {
        qint32 value = 0;
        stream >> value;
        setValue7(value);
        return;
    }
    case Layout::Angular: {
        qint16 angleValue = 0;
        quint16 extraValue = 0;
        qint32 repeat = 0;
        stream >> angleValue >> extraValue >> repeat >> m_repeatStyle;
        setAngle(angleValue);
        setExtra(extraValue);
        setRepeatCount(repeat);
        return;
    }
    }
}

void ContourParameters::save(OutStream &stream) const
{
    stream << qint16(m_contourType);
    switch (layoutOf(m_contourType)) {
    case Layout::None:
        return;
    case Layout::Noise:
        stream << xScale() << yScale() << depth() << seed();
        return;
    case Layout::Value7:
        stream << value7();
        return;
    case Layout::Angular:
        stream << angle() << extra() << repeatCount() << m_repeatStyle;
        return;
    }
}
