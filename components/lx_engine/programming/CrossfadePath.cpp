#include "components/lx_engine/programming/CrossfadePath.h"

#include "components/lx_engine/programming/EnsureBuiltIns.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{CrossfadePath::kTypeCode, "CrossfadePath", &Archive::factoryOf<CrossfadePath>};

const char *const kBuiltInNames[CrossfadePath::kBuiltInCount] = {
    "Default", "Linear", "Start", "End", "Braked", "Accelerated", "Damped", "Overshoot",
    "Col At Start", "Col At End", "Int At Start", "Int At End", "Colour First", "Intensity First"
};
} // namespace

QString CrossfadePath::builtInName(int number)
{
    if (number < 0 || number >= kBuiltInCount || kBuiltInNames[number][0] == '\0')
        return QString();
    return QCoreApplication::translate("CrossfadePath", kBuiltInNames[number], "XFade Path");
}

void CrossfadePath::ensureBuiltIns(Archive::DatabaseId databaseId)
{
    ensureNamedBuiltIns<CrossfadePath>(databaseId, kBuiltInCount, &CrossfadePath::builtInName);
}

void CrossfadePath::load(InStream &stream)
{
    stream >> m_name;
}

void CrossfadePath::save(OutStream &stream) const
{
    stream << m_name;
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
