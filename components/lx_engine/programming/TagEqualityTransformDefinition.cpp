#include "components/lx_engine/programming/TagEqualityTransformDefinition.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{TagEqualityTransformDefinition::kTypeCode, "TagEqualityTransformDefinition", &Archive::factoryOf<TagEqualityTransformDefinition>};
} // namespace

TagEqualityTransformDefinition::~TagEqualityTransformDefinition() = default;

const InteractionTransformDescriptor &TagEqualityTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::TagValue,
        InteractionTransformDefinition::OnOff,
        [] { return QCoreApplication::translate("Interactions", "Matches"); },
        [] { return QCoreApplication::translate("Interactions", "Test if the tag is a match"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Matches properties"); },
    };
    return descriptor;
}
