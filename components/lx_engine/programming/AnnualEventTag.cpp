#include "components/lx_engine/programming/AnnualEventTag.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{AnnualEventTag::kTypeCode, "AnnualEventTag",
                                               &Archive::factoryOf<AnnualEventTag>};
} // namespace

void AnnualEventTag::load(InStream &stream)
{
    Tag::load(stream);
    qint8 fieldA = 0;
    qint8 fieldB = 0;
    stream >> fieldA >> fieldB;
    m_dateFieldA = quint8(fieldA);
    m_dateFieldB = quint8(fieldB);
    loadAutoScheduleValue(stream);
}

void AnnualEventTag::save(OutStream &stream) const
{
    Tag::save(stream);
    stream << qint8(m_dateFieldA) << qint8(m_dateFieldB);
    saveAutoScheduleValue(stream);
}

int AnnualEventTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> AnnualEventTag::clone() const
{
    auto copy = std::make_unique<AnnualEventTag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
