#include "components/lx_engine/programming/SceneLookupTransformDefinition.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{SceneLookupTransformDefinition::kTypeCode, "SceneLookupTransformDefinition", &Archive::factoryOf<SceneLookupTransformDefinition>};
} // namespace

SceneLookupTransformDefinition::~SceneLookupTransformDefinition() = default;

const InteractionTransformDescriptor &SceneLookupTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::Number,
        InteractionTransformDefinition::SceneValue,
        [] { return QCoreApplication::translate("Interactions", "Mapping"); },
        [] { return QCoreApplication::translate("Interactions", "Associate numbers with project scenes"); },
        [] { return QCoreApplication::translate("Interactions", "Edit scene mapping"); },
    };
    return descriptor;
}
