#include "components/lx_engine/programming/IoMManagerState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{IoMManagerState::kTypeCode, "IoMManagerState", &Archive::factoryOf<IoMManagerState>};
} // namespace

void IoMManagerState::load(InStream &stream)
{
    loadTabBar(stream);
}

void IoMManagerState::save(OutStream &stream) const
{
    saveTabBar(stream);
}

int IoMManagerState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> IoMManagerState::clone() const
{
    auto copy = std::make_unique<IoMManagerState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
