#include "components/lx_engine/programming/DimmerCurve.h"

#include "components/lx_engine/programming/EnsureBuiltIns.h"
#include "components/lx_engine/programming/ProgrammingNames.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
const Archive::TypeRegistration s_registration{DimmerCurve::kTypeCode, "DimmerCurve", &Archive::factoryOf<DimmerCurve>};

// The table of shape(x) * 255 for x = level / 255, rounded to the nearest level.
DimmerTable sampled(const std::function<double(double)> &shape)
{
    DimmerTable table{};
    for (int level = 0; level < kDimmerLevels; ++level) {
        const long value = std::lround(shape(double(level) / (kDimmerLevels - 1)) * (kDimmerLevels - 1));
        table[size_t(level)] = quint8(std::clamp(value, 0L, long(kDimmerLevels - 1)));
    }
    return table;
}

DimmerTable floorAt(quint8 lowest)
{
    DimmerTable table{};
    for (int level = 0; level < kDimmerLevels; ++level)
        table[size_t(level)] = quint8(std::max(level, int(lowest)));
    return table;
}

std::array<DimmerTable, DimmerCurve::kBuiltInCount> makeBuiltInTables()
{
    DimmerTable nonDim;
    nonDim.fill(255);
    nonDim[0] = 0;
    return {{
        floorAt(0),
        nonDim,
        floorAt(12),
        floorAt(25),
        sampled([](double x) { return x * x; }),
        sampled([](double x) { return 1.0 - (1.0 - x) * (1.0 - x); }),
        sampled([](double x) { return x * x * (3.0 - 2.0 * x); }),
        sampled([](double x) { return std::sqrt(x); }),
    }};
}
} // namespace

DimmerCurve::DimmerCurve()
    : m_table(builtInTable(kLinear))
{
}

void DimmerCurve::setToBuiltIn(int number)
{
    m_name = builtInName(number);
    m_table = builtInTable(number);
}

QString DimmerCurve::builtInName(int number)
{
    if (number < 0 || number >= kBuiltInCount)
        return QString();
    return dimmerCurveName(number);
}

const DimmerTable &DimmerCurve::builtInTable(int number)
{
    static const std::array<DimmerTable, kBuiltInCount> s_tables = makeBuiltInTables();
    if (number < 0 || number >= kBuiltInCount)
        return s_tables[kLinear];
    return s_tables[size_t(number)];
}

void DimmerCurve::ensureBuiltIns(Archive::DatabaseId databaseId)
{
    ensureBuiltInObjects<DimmerCurve>(databaseId, kBuiltInCount);
}

void DimmerCurve::load(InStream &stream)
{
    stream >> m_name;
    for (quint8 &level : m_table) {
        qint8 bits = 0;
        stream >> bits;
        level = quint8(bits);
    }
}

void DimmerCurve::save(OutStream &stream) const
{
    stream << m_name;
    for (quint8 level : m_table)
        stream << qint8(level);
}

int DimmerCurve::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DimmerCurve::clone() const
{
    auto copy = std::make_unique<DimmerCurve>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
