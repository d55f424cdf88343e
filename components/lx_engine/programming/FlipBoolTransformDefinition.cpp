#include "components/lx_engine/programming/FlipBoolTransformDefinition.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{FlipBoolTransformDefinition::kTypeCode, "FlipBoolTransformDefinition", &Archive::factoryOf<FlipBoolTransformDefinition>};
} // namespace

FlipBoolTransformDefinition::~FlipBoolTransformDefinition() = default;

const InteractionTransformDescriptor &FlipBoolTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::OnOff,
        InteractionTransformDefinition::OnOff,
        [] { return QCoreApplication::translate("Interactions", "Flip"); },
        [] { return QCoreApplication::translate("Interactions", "Flip the output"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Flip properties"); },
    };
    return descriptor;
}

void FlipBoolTransformDefinition::load(InStream &stream)
{
    stream >> m_mode;
}

void FlipBoolTransformDefinition::save(OutStream &stream) const
{
    stream << m_mode;
}
