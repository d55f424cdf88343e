#include "components/lx_engine/programming/DimmerCurve.h"

#include "components/lx_engine/programming/EnsureBuiltIns.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{DimmerCurve::kTypeCode, "DimmerCurve", &Archive::factoryOf<DimmerCurve>};

const char *const kBuiltInNames[DimmerCurve::kBuiltInCount] = {
    "Linear", "NonDim", "5% Preheat", "10% Preheat", "Accelerate", "Brake", "Damped", "Square Law"
};
} // namespace

QString DimmerCurve::builtInName(int number)
{
    if (number < 0 || number >= kBuiltInCount || kBuiltInNames[number][0] == '\0')
        return QString();
    return QCoreApplication::translate("DimmerCurve", kBuiltInNames[number], "Dimmer curve name");
}

void DimmerCurve::ensureBuiltIns(Archive::DatabaseId databaseId)
{
    ensureNamedBuiltIns<DimmerCurve>(databaseId, kBuiltInCount, &DimmerCurve::builtInName);
}

void DimmerCurve::load(InStream &stream)
{
    stream >> m_name;
}

void DimmerCurve::save(OutStream &stream) const
{
    stream << m_name;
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
