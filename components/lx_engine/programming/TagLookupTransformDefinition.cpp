#include "components/lx_engine/programming/TagLookupTransformDefinition.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{TagLookupTransformDefinition::kTypeCode, "TagLookupTransformDefinition", &Archive::factoryOf<TagLookupTransformDefinition>};
} // namespace

TagLookupTransformDefinition::~TagLookupTransformDefinition() = default;

const InteractionTransformDescriptor &TagLookupTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::Number,
        InteractionTransformDefinition::TagValue,
        [] { return QCoreApplication::translate("Interactions", "Mapping"); },
        [] { return QCoreApplication::translate("Interactions", "Associate numbers with project tags"); },
        [] { return QCoreApplication::translate("Interactions", "Edit tag mapping"); },
    };
    return descriptor;
}
