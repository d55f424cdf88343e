#include "components/lx_engine/interface/InterfaceConfiguration.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <atomic>

namespace {
const Archive::TypeRegistration s_registration{InterfaceConfiguration::kTypeCode, "InterfaceConfiguration", &Archive::factoryOf<InterfaceConfiguration>};
// The instanceSerial last given out; configurations are constructed on any
// thread that loads or edits the database.
std::atomic<int> s_lastInstanceSerial{0};
} // namespace

InterfaceConfiguration::InterfaceConfiguration() : m_instanceSerial(++s_lastInstanceSerial)
{
}

void InterfaceConfiguration::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceConfiguration::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceConfiguration::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceConfiguration::clone() const
{
    auto copy = std::make_unique<InterfaceConfiguration>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
