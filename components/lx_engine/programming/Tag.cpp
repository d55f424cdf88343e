#include "components/lx_engine/programming/Tag.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Tag::kTypeCode, "Tag", &Archive::factoryOf<Tag>};
} // namespace

void Tag::load(InStream &stream)
{
    Archive::readValue(stream, m_identity);
    stream >> m_text;
    if (stream.version() < kNoTrailingValueSince) {
        qint32 unused = 0;
        stream >> unused;
    }
}

void Tag::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << m_text;
}

int Tag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Tag::clone() const
{
    auto copy = std::make_unique<Tag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
