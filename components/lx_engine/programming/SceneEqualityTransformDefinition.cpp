#include "components/lx_engine/programming/SceneEqualityTransformDefinition.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{SceneEqualityTransformDefinition::kTypeCode, "SceneEqualityTransformDefinition", &Archive::factoryOf<SceneEqualityTransformDefinition>};
} // namespace

SceneEqualityTransformDefinition::~SceneEqualityTransformDefinition() = default;

const InteractionTransformDescriptor &SceneEqualityTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::SceneValue,
        InteractionTransformDefinition::OnOff,
        [] { return QCoreApplication::translate("Interactions", "Scene match"); },
        [] { return QCoreApplication::translate("Interactions", "Test if the scene is a match"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Scene match properties"); },
    };
    return descriptor;
}
