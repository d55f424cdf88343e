#include "components/lx_engine/programming/TagAdvanceTransformDefinition.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{TagAdvanceTransformDefinition::kTypeCode, "TagAdvanceTransformDefinition", &Archive::factoryOf<TagAdvanceTransformDefinition>};
} // namespace

TagAdvanceTransformDefinition::~TagAdvanceTransformDefinition() = default;

const InteractionTransformDescriptor &TagAdvanceTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::OnOff,
        InteractionTransformDefinition::TagValue,
        [] { return QCoreApplication::translate("Interactions", "Advance"); },
        [] { return QCoreApplication::translate("Interactions", "Advance to the next tag"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Advance properties"); },
    };
    return descriptor;
}
