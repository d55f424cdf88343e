#include "components/lx_engine/programming/FractionThresholdTransformDefinition.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{FractionThresholdTransformDefinition::kTypeCode, "FractionThresholdTransformDefinition", &Archive::factoryOf<FractionThresholdTransformDefinition>};
} // namespace

FractionThresholdTransformDefinition::~FractionThresholdTransformDefinition() = default;

const InteractionTransformDescriptor &FractionThresholdTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::Level,
        InteractionTransformDefinition::OnOff,
        [] { return QCoreApplication::translate("Interactions", "Threshold"); },
        [] { return QCoreApplication::translate("Interactions", "Test if the level has crossed a threshold"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Threshold properties"); },
    };
    return descriptor;
}

void FractionThresholdTransformDefinition::load(InStream &stream)
{
    stream >> m_threshold;
    stream >> m_option;
}

void FractionThresholdTransformDefinition::save(OutStream &stream) const
{
    stream << m_threshold;
    stream << m_option;
}
