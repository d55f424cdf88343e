#include "components/lx_engine/programming/FractionRaiseLowerTransformDefinition.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{FractionRaiseLowerTransformDefinition::kTypeCode, "FractionRaiseLowerTransformDefinition", &Archive::factoryOf<FractionRaiseLowerTransformDefinition>};
} // namespace

FractionRaiseLowerTransformDefinition::~FractionRaiseLowerTransformDefinition() = default;

const InteractionTransformDescriptor &FractionRaiseLowerTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::OnOff,
        InteractionTransformDefinition::Level,
        [] { return QCoreApplication::translate("Interactions", "Raise/Lower"); },
        [] { return QCoreApplication::translate("Interactions", "Raise or lower the current level"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Raise/Lower properties"); },
    };
    return descriptor;
}

void FractionRaiseLowerTransformDefinition::load(InStream &stream)
{
    stream >> m_amount;
}

void FractionRaiseLowerTransformDefinition::save(OutStream &stream) const
{
    stream << m_amount;
}
