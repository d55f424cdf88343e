#include "components/lx_engine/programming/ContentTargetInstance.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{ContentTargetInstance::kRecordTag, "ContentTargetInstance"};
} // namespace

void ContentTargetInstance::load(InStream &stream)
{
    stream >> position >> flags;
}

void ContentTargetInstance::save(OutStream &stream) const
{
    stream << position << flags;
}

void readContentTargetInstances(InStream &stream, ContentTargetInstances &instances)
{
    stream.beginElement(StreamCode::Map);
    instances.clear();
    quint32 count = 0;
    stream >> count;
    Archive::Internal::checkCount(count, kMaxStoredContentTargetInstances, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        quint8 key = 0;
        stream >> key;
        Archive::readRecord(stream, ContentTargetInstance::kRecordTag, instances[key]);
    }
    stream.endElement(StreamCode::Map);
}

void writeContentTargetInstances(OutStream &stream, const ContentTargetInstances &instances)
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(instances.size());
    for (const auto &[key, instance] : instances) {
        stream << key;
        Archive::writeRecord(stream, ContentTargetInstance::kRecordTag, instance);
    }
    stream.endElement(StreamCode::Map);
}
