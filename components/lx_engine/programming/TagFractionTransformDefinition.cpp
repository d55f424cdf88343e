#include "components/lx_engine/programming/TagFractionTransformDefinition.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{TagFractionTransformDefinition::kTypeCode, "TagFractionTransformDefinition", &Archive::factoryOf<TagFractionTransformDefinition>};
} // namespace

TagFractionTransformDefinition::~TagFractionTransformDefinition() = default;

const InteractionTransformDescriptor &TagFractionTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::TagValue,
        InteractionTransformDefinition::Level,
        [] { return QCoreApplication::translate("Interactions", "Level"); },
        [] { return QCoreApplication::translate("Interactions", "Get a level for a tag"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Level properties"); },
    };
    return descriptor;
}

void TagFractionTransformDefinition::load(InStream &stream)
{
    Archive::readValue(stream, m_levels);
}

void TagFractionTransformDefinition::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_levels);
}

std::optional<double> TagFractionTransformDefinition::levelFor(quint32 tag) const
{
    const auto found = m_levels.find(tag);
    if (found == m_levels.end())
        return std::nullopt;
    return found->second;
}
