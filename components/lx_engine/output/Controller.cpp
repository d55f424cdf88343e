#include "components/lx_engine/output/Controller.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Controller::kTypeCode, "Controller", &Archive::factoryOf<Controller>};
} // namespace

void Controller::load(InStream &stream)
{
    stream >> m_controllerType;
}

void Controller::save(OutStream &stream) const
{
    stream << m_controllerType;
}

int Controller::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Controller::clone() const
{
    auto copy = std::make_unique<Controller>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
