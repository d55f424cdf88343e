#include "components/lx_engine/programming/CrossfadePath.h"

#include "components/lx_engine/programming/EnsureBuiltIns.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
const Archive::TypeRegistration s_registration{CrossfadePath::kTypeCode, "CrossfadePath", &Archive::factoryOf<CrossfadePath>};

struct SourceText
{
    const char *source;
    const char *comment;
};

const SourceText kBuiltInNames[CrossfadePath::kBuiltInCount] = {
    QT_TRANSLATE_NOOP3("CrossfadePath", "Default", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Linear", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Start", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "End", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Braked", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Accelerated", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Damped", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Overshoot", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Col At Start", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Col At End", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Int At Start", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Int At End", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Colour First", "XFade Path"),
    QT_TRANSLATE_NOOP3("CrossfadePath", "Intensity First", "XFade Path"),
};

// The table of shape(x) * 65536 for x = i / 127, rounded to the nearest step.
CurveTable sampled(const std::function<double(double)> &shape)
{
    CurveTable table{};
    for (int i = 0; i < kCurvePoints; ++i)
        table[size_t(i)] = qint32(std::lround(shape(double(i) / (kCurvePoints - 1)) * kCurveOne));
    return table;
}

CurveTable constant(qint32 value)
{
    CurveTable table;
    table.fill(value);
    return table;
}

CurveTable linear()
{
    CurveTable table = sampled([](double x) { return x; });
    // The first steps keep the exact values that projects have always
    // carried for the even paths.
    table[1] = 517;
    table[2] = 1028;
    table[3] = 1546;
    return table;
}

std::array<CurveTable, CrossfadePath::kBuiltInCount> makeBuiltInTables()
{
    const double back = 1.70158; // overshoot strength: peaks about 10% above the end
    return {{
        linear(),
        linear(),
        constant(kCurveOne),
        constant(0),
        sampled([](double x) { return 1.0 - (1.0 - x) * (1.0 - x); }),
        sampled([](double x) { return x * x; }),
        sampled([](double x) { return x * x * (3.0 - 2.0 * x); }),
        sampled([back](double x) {
            const double t = x - 1.0;
            return 1.0 + (back + 1.0) * t * t * t + back * t * t;
        }),
        constant(kCurveOne),
        constant(0),
        constant(kCurveOne),
        constant(0),
        sampled([](double x) { return std::min(1.0, 2.0 * x); }),
        sampled([](double x) { return std::max(0.0, 2.0 * x - 1.0); }),
    }};
}
} // namespace

CrossfadePath::CrossfadePath()
{
    m_table.fill(0);
}

void CrossfadePath::setToBuiltIn(int number)
{
    m_name = builtInName(number);
    m_table = builtInTable(number);
}

QString CrossfadePath::builtInName(int number)
{
    if (number < 0 || number >= kBuiltInCount)
        return QString();
    return QCoreApplication::translate("CrossfadePath", kBuiltInNames[number].source, kBuiltInNames[number].comment);
}

const CurveTable &CrossfadePath::builtInTable(int number)
{
    static const std::array<CurveTable, kBuiltInCount> s_tables = makeBuiltInTables();
    static const CurveTable s_zero = constant(0);
    if (number < 0 || number >= kBuiltInCount)
        return s_zero;
    return s_tables[size_t(number)];
}

void CrossfadePath::ensureBuiltIns(Archive::DatabaseId databaseId)
{
    ensureBuiltInObjects<CrossfadePath>(databaseId, kBuiltInCount);
}

void CrossfadePath::load(InStream &stream)
{
    stream >> m_name;
    for (qint32 &value : m_table) {
        quint32 bits = 0;
        stream >> bits;
        value = qint32(bits);
    }
}

void CrossfadePath::save(OutStream &stream) const
{
    stream << m_name;
    for (qint32 value : m_table)
        stream << quint32(value);
}

int CrossfadePath::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> CrossfadePath::clone() const
{
    auto copy = std::make_unique<CrossfadePath>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
