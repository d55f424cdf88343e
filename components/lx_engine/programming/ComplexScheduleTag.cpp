#include "components/lx_engine/programming/ComplexScheduleTag.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ComplexScheduleTag::kTypeCode, "ComplexScheduleTag",
                                               &Archive::factoryOf<ComplexScheduleTag>};
} // namespace

void ComplexScheduleTag::load(InStream &stream)
{
    Tag::load(stream);
    loadScheduleEntries(stream);
}

void ComplexScheduleTag::save(OutStream &stream) const
{
    Tag::save(stream);
    saveScheduleEntries(stream);
}

int ComplexScheduleTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ComplexScheduleTag::clone() const
{
    auto copy = std::make_unique<ComplexScheduleTag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
