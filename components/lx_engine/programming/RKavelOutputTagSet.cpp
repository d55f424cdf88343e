#include "components/lx_engine/programming/RKavelOutputTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RKavelOutputTagSet::kTypeCode, "RKavelOutputTagSet",
                                               &Archive::factoryOf<RKavelOutputTagSet>};
} // namespace

RKavelOutputTagSet::RKavelOutputTagSet()
    : TagSet(Defaults{.valueB = 30000, .flagB = false, .flagC = false})
{
}

void RKavelOutputTagSet::load(InStream &stream)
{
    TagSet::load(stream);
    qint8 output = 0;
    stream >> output;
    m_outputValue = quint8(output);
}

void RKavelOutputTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
    stream << qint8(m_outputValue);
}

int RKavelOutputTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RKavelOutputTagSet::clone() const
{
    auto copy = std::make_unique<RKavelOutputTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
