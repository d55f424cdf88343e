#include "components/lx_engine/programming/YivProject.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::Project::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::Project>};
} // namespace

namespace Yiv {

void Project::load(InStream &stream)
{
    stream >> m_name >> m_firstId >> m_secondId >> m_value >> m_secondText;
    readPairSets(stream, m_firstTable);
    readPairTexts(stream, m_secondTable);
}

void Project::save(OutStream &stream) const
{
    stream << m_name << m_firstId << m_secondId << m_value << m_secondText;
    writePairSets(stream, m_firstTable);
    writePairTexts(stream, m_secondTable);
}

int Project::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Project::clone() const
{
    auto copy = std::make_unique<Project>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
