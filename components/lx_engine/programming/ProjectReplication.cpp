#include "components/lx_engine/programming/ProjectReplication.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ProjectReplication::kTypeCode, "ProjectReplication",
                                               &Archive::factoryOf<ProjectReplication>};
} // namespace

void ProjectReplication::load(InStream &stream)
{
    stream >> m_identity;
}

void ProjectReplication::save(OutStream &stream) const
{
    stream << m_identity;
}

int ProjectReplication::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ProjectReplication::clone() const
{
    auto copy = std::make_unique<ProjectReplication>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
