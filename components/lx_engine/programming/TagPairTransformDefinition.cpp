#include "components/lx_engine/programming/TagPairTransformDefinition.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{TagPairTransformDefinition::kTypeCode, "TagPairTransformDefinition", &Archive::factoryOf<TagPairTransformDefinition>};
} // namespace

TagPairTransformDefinition::~TagPairTransformDefinition() = default;

const InteractionTransformDescriptor &TagPairTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::OnOff,
        InteractionTransformDefinition::TagValue,
        [] { return QCoreApplication::translate("Interactions", "Toggle"); },
        [] { return QCoreApplication::translate("Interactions", "Toggle between two tags"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Toggle properties"); },
    };
    return descriptor;
}
