#include "components/lx_engine/programming/FxTable.h"

#include "components/lx_engine/programming/EnsureBuiltIns.h"
#include "components/lx_engine/programming/MinimalStandardGenerator.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {
const Archive::TypeRegistration s_registration{FxTable::kTypeCode, "FxTable", &Archive::factoryOf<FxTable>};

// Stream versions whose effect table 17 may be corrupt: below 112, and 120 to 124.
constexpr quint16 kVersionTable17Fixed = 112;
constexpr quint16 kVersionTable17Broken = 120;
constexpr quint16 kVersionTable17FixedAgain = 125;

constexpr int kNamedCount = 6;
constexpr qint32 kIrregularMaximum = 65241;

struct SourceText
{
    const char *source;
    const char *comment;
};

const SourceText kBuiltInNames[kNamedCount] = {
    QT_TRANSLATE_NOOP3("FxTable", "None", "Effect shape name"),
    QT_TRANSLATE_NOOP3("FxTable", "Square", "Effect shape name"),
    QT_TRANSLATE_NOOP3("FxTable", "Triangle", "Effect shape name"),
    QT_TRANSLATE_NOOP3("FxTable", "Sawtooth", "Effect shape name"),
    QT_TRANSLATE_NOOP3("FxTable", "Sine", "Effect shape name"),
    QT_TRANSLATE_NOOP3("FxTable", "Cosine", "Effect shape name"),
};

// The table of wave(x) * 65536 for the phase x = i / 127 (one period over
// the table), rounded to the nearest step.
CurveTable sampled(const std::function<double(double)> &wave)
{
    CurveTable table{};
    for (int i = 0; i < kCurvePoints; ++i)
        table[size_t(i)] = qint32(std::lround(wave(double(i) / (kCurvePoints - 1)) * kCurveOne));
    return table;
}

double sine(double x)
{
    return std::sin(2.0 * std::numbers::pi * x);
}

// Rises from 0 to 1 at a quarter period, falls to -1 at three quarters and
// back to 0: in step with the sine.
double triangle(double x)
{
    if (x < 0.25)
        return 4.0 * x;
    if (x < 0.75)
        return 2.0 - 4.0 * x;
    return 4.0 * x - 4.0;
}

CurveTable square()
{
    CurveTable table{};
    for (int i = 1; i < kCurvePoints / 2; ++i)
        table[size_t(i)] = kCurveOne;
    return table;
}

// Fixed irregular values from 0 to kIrregularMaximum, the same in every run.
CurveTable irregular()
{
    MinimalStandardGenerator generator(17);
    CurveTable table{};
    for (qint32 &value : table)
        value = qint32(generator.next() % quint32(kIrregularMaximum + 1));
    table[0] = 0;
    table[kCurvePoints / 2] = kIrregularMaximum;
    return table;
}

std::array<CurveTable, FxTable::kBuiltInCount> makeBuiltInTables()
{
    using std::numbers::pi;
    return {{
        CurveTable{},
        square(),
        sampled(triangle),
        sampled([](double x) { return 2.0 * x - 1.0; }),
        sampled(sine),
        sampled([](double x) { return std::cos(2.0 * pi * x); }),
        // Unnamed shapes, free for effects to pick by number.
        sampled([](double x) { return 1.0 - 2.0 * x; }),
        sampled([](double x) { return std::max(0.0, sine(x)); }),
        sampled([](double x) { return std::abs(sine(x)); }),
        sampled([](double x) { return sine(x) * sine(x); }),
        sampled([](double x) { return (1.0 - std::cos(2.0 * pi * x)) / 2.0; }),
        sampled([](double x) { return sine(2.0 * x); }),
        sampled([](double x) { return triangle(2.0 * x - std::floor(2.0 * x)); }),
        sampled([](double x) { return x * x; }),
        sampled([](double x) { return 1.0 - (1.0 - x) * (1.0 - x); }),
        sampled([](double x) { return 2.0 * sine(x); }),
        sampled([](double x) { return sine(x) * (1.0 - x); }),
        irregular(),
    }};
}

bool mayHoldCorruptTable17(const InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kVersionTable17Fixed && (version < kVersionTable17Broken || version >= kVersionTable17FixedAgain))
        return false;
    bool ok = false;
    const quint32 number = stream.contextValue(0).toUInt(&ok);
    return ok && number == quint32(FxTable::kRepairedTable);
}
} // namespace

FxTable::FxTable()
{
    m_table.fill(0);
}

void FxTable::setToBuiltIn(int number)
{
    m_name = builtInName(number);
    m_table = builtInTable(number);
}

QString FxTable::builtInName(int number)
{
    if (number < 0 || number >= kNamedCount)
        return QString();
    return QCoreApplication::translate("FxTable", kBuiltInNames[number].source, kBuiltInNames[number].comment);
}

const CurveTable &FxTable::builtInTable(int number)
{
    static const std::array<CurveTable, kBuiltInCount> s_tables = makeBuiltInTables();
    static const CurveTable s_zero{};
    if (number < 0 || number >= kBuiltInCount)
        return s_zero;
    return s_tables[size_t(number)];
}

void FxTable::ensureBuiltIns(Archive::DatabaseId databaseId)
{
    ensureBuiltInObjects<FxTable>(databaseId, kBuiltInCount);
}

void FxTable::load(InStream &stream)
{
    stream >> m_name;
    bool negative = false;
    for (qint32 &value : m_table) {
        quint32 bits = 0;
        stream >> bits;
        value = qint32(bits);
        negative = negative || value < 0;
    }
    // All 128 values are read even after a negative one: the element has no
    // length of its own, so stopping early would misread everything after it.
    if (negative && mayHoldCorruptTable17(stream))
        m_table = builtInTable(kRepairedTable);
}

void FxTable::save(OutStream &stream) const
{
    stream << m_name;
    for (qint32 value : m_table)
        stream << quint32(value);
}

int FxTable::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FxTable::clone() const
{
    auto copy = std::make_unique<FxTable>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
