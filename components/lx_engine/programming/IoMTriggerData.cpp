#include "components/lx_engine/programming/IoMTriggerData.h"

#include "zephon_core/archive/ArchiveValueTypes.h"

void IoMTriggerData::load(InStream &stream)
{
    stream >> typeNumber >> instanceNumber;
    Archive::readValue(stream, properties);
}

void IoMTriggerData::save(OutStream &stream) const
{
    stream << typeNumber << instanceNumber;
    Archive::writeValue(stream, properties);
}
