#include "components/lx_engine/programming/FxTable.h"

#include "components/lx_engine/programming/EnsureBuiltIns.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{FxTable::kTypeCode, "FxTable", &Archive::factoryOf<FxTable>};

const char *const kBuiltInNames[FxTable::kBuiltInCount] = {
    "None", "Square", "Triangle", "Sawtooth", "Sine", "Cosine", "", "", "", "", "", "", "", "", "",
    "", "", ""
};
} // namespace

QString FxTable::builtInName(int number)
{
    if (number < 0 || number >= kBuiltInCount || kBuiltInNames[number][0] == '\0')
        return QString();
    return QCoreApplication::translate("FxTable", kBuiltInNames[number], "Effect shape name");
}

void FxTable::ensureBuiltIns(Archive::DatabaseId databaseId)
{
    ensureNamedBuiltIns<FxTable>(databaseId, kBuiltInCount, &FxTable::builtInName);
}

void FxTable::load(InStream &stream)
{
    stream >> m_name;
}

void FxTable::save(OutStream &stream) const
{
    stream << m_name;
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
