#include "components/lx_engine/programming/TagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TagSet::kTypeCode, "TagSet", &Archive::factoryOf<TagSet>};
} // namespace

TagSet::TagSet(const Defaults &defaults)
    : m_valueA(defaults.valueA)
    , m_valueB(defaults.valueB)
    , m_modeA(defaults.modeA)
    , m_flagB(defaults.flagB)
    , m_flagC(defaults.flagC)
    , m_flagD(defaults.flagD)
{
}

void TagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void TagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int TagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TagSet::clone() const
{
    auto copy = std::make_unique<TagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
