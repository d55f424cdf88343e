#include "components/lx_engine/programming/SceneAdvanceTransformDefinition.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{SceneAdvanceTransformDefinition::kTypeCode, "SceneAdvanceTransformDefinition", &Archive::factoryOf<SceneAdvanceTransformDefinition>};
} // namespace

SceneAdvanceTransformDefinition::~SceneAdvanceTransformDefinition() = default;

const InteractionTransformDescriptor &SceneAdvanceTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::OnOff,
        InteractionTransformDefinition::SceneValue,
        [] { return QCoreApplication::translate("Interactions", "Advance"); },
        [] { return QCoreApplication::translate("Interactions", "Advance to the next scene"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Advance properties"); },
    };
    return descriptor;
}
