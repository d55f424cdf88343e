#include "components/lx_engine/programming/RotaryDialTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RotaryDialTagSet::kTypeCode, "RotaryDialTagSet",
                                               &Archive::factoryOf<RotaryDialTagSet>};
} // namespace

RotaryDialTagSet::RotaryDialTagSet()
    : TagSet(Defaults{.valueB = 100, .flagB = false, .flagC = false})
{
}

void RotaryDialTagSet::load(InStream &stream)
{
    TagSet::load(stream);
}

void RotaryDialTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
}

int RotaryDialTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RotaryDialTagSet::clone() const
{
    auto copy = std::make_unique<RotaryDialTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
