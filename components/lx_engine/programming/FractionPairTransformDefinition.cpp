#include "components/lx_engine/programming/FractionPairTransformDefinition.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{FractionPairTransformDefinition::kTypeCode, "FractionPairTransformDefinition", &Archive::factoryOf<FractionPairTransformDefinition>};
} // namespace

FractionPairTransformDefinition::~FractionPairTransformDefinition() = default;

const InteractionTransformDescriptor &FractionPairTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::OnOff,
        InteractionTransformDefinition::Level,
        [] { return QCoreApplication::translate("Interactions", "Toggle"); },
        [] { return QCoreApplication::translate("Interactions", "Toggle between two values"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Toggle properties"); },
    };
    return descriptor;
}

void FractionPairTransformDefinition::load(InStream &stream)
{
    stream >> m_first;
    stream >> m_second;
}

void FractionPairTransformDefinition::save(OutStream &stream) const
{
    stream << m_first;
    stream << m_second;
}
