#include "components/lx_engine/output/Scene.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Scene::kTypeCode, "Scene", &Archive::factoryOf<Scene>};
} // namespace

void Scene::load(InStream &stream)
{
    const bool tagsFirst = stream.version() >= kTagsFirstVersion;
    if (tagsFirst)
        loadTags(stream);
    Archive::readValue(stream, m_userObjectId);
    stream >> m_sceneSetting;
    Archive::readValue(stream, m_location);
    quint32 reference = 0;
    stream >> reference >> m_sceneFlag;
    m_sceneReference = qint32(reference);
    if (!tagsFirst)
        loadTags(stream);
}

void Scene::save(OutStream &stream) const
{
    saveTags(stream);
    Archive::writeValue(stream, m_userObjectId);
    stream << m_sceneSetting;
    Archive::writeValue(stream, m_location);
    stream << quint32(m_sceneReference) << m_sceneFlag;
}

int Scene::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Scene::clone() const
{
    auto copy = std::make_unique<Scene>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
