#include "components/lx_engine/programming/ScenePairTransformDefinition.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{ScenePairTransformDefinition::kTypeCode, "ScenePairTransformDefinition", &Archive::factoryOf<ScenePairTransformDefinition>};
} // namespace

ScenePairTransformDefinition::~ScenePairTransformDefinition() = default;

const InteractionTransformDescriptor &ScenePairTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::OnOff,
        InteractionTransformDefinition::SceneValue,
        [] { return QCoreApplication::translate("Interactions", "Toggle"); },
        [] { return QCoreApplication::translate("Interactions", "Toggle between two scenes"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Toggle properties"); },
    };
    return descriptor;
}
