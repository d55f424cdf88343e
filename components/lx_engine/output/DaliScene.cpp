#include "components/lx_engine/output/DaliScene.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliScene::kTypeCode, "DaliScene", &Archive::factoryOf<DaliScene>};
} // namespace

quint8 DaliScene::level(quint32 target) const
{
    const auto it = m_levels.find(target);
    return it == m_levels.end() ? kNoLevel : it->second;
}

void DaliScene::load(InStream &stream)
{
    stream >> m_name;
    // readValue empties the map before reading; the count is bounded there.
    Archive::readValue(stream, m_levels);
}

void DaliScene::save(OutStream &stream) const
{
    stream << m_name;
    Archive::writeValue(stream, m_levels);
}

int DaliScene::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DaliScene::clone() const
{
    auto copy = std::make_unique<DaliScene>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
