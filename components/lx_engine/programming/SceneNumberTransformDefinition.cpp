#include "components/lx_engine/programming/SceneNumberTransformDefinition.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
const Archive::TypeRegistration s_registration{SceneNumberTransformDefinition::kTypeCode, "SceneNumberTransformDefinition", &Archive::factoryOf<SceneNumberTransformDefinition>};
} // namespace

SceneNumberTransformDefinition::~SceneNumberTransformDefinition() = default;

const InteractionTransformDescriptor &SceneNumberTransformDefinition::kindDescriptor()
{
    static const InteractionTransformDescriptor descriptor{
        InteractionTransformDefinition::SceneValue,
        InteractionTransformDefinition::Number,
        [] { return QCoreApplication::translate("Interactions", "Number"); },
        [] { return QCoreApplication::translate("Interactions", "Assign a number to a scene"); },
        [] { return QCoreApplication::translate("Interactions", "Edit the Number properties"); },
    };
    return descriptor;
}

void SceneNumberTransformDefinition::load(InStream &stream)
{
    stream >> m_lowerLimit;
    stream >> m_upperLimit;
    Archive::readValue(stream, m_numbers);
}

void SceneNumberTransformDefinition::save(OutStream &stream) const
{
    stream << m_lowerLimit;
    stream << m_upperLimit;
    Archive::writeValue(stream, m_numbers);
}

std::optional<qint32> SceneNumberTransformDefinition::numberFor(quint32 scene) const
{
    const auto found = m_numbers.find(scene);
    if (found == m_numbers.end())
        return std::nullopt;
    return found->second;
}
