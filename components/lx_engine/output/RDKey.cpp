#include "components/lx_engine/output/RDKey.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RDKey::kRecordTag, "RDKey"};
} // namespace

void RDKey::read(InStream &stream)
{
    stream.beginElement(kRecordTag);
    load(stream);
    stream.endElement(kRecordTag);
}

void RDKey::write(OutStream &stream) const
{
    stream.beginElement(kRecordTag, true);
    save(stream);
    stream.endElement(kRecordTag);
}

void RDKey::load(InStream &stream)
{
    if (stream.peekElement() == kLegacyTypeTag) {
        stream.beginElement(kLegacyTypeTag);
        quint8 ignored = 0;
        stream >> ignored;
        stream >> type;
        stream.endElement(kLegacyTypeTag);
    } else {
        stream >> type;
    }
    stream >> number;
}

void RDKey::save(OutStream &stream) const
{
    stream << type << number;
}
