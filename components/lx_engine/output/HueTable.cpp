#include "components/lx_engine/output/HueTable.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{HueTable::kRecordTag, "HueTable"};
} // namespace

void HueTable::load(InStream &stream)
{
    const quint16 version = stream.version();
    id = 0;
    name.clear();
    if (version >= kIdVersion)
        stream >> id;
    if (version >= kNameVersion)
        stream >> name;
    stream >> white;
    // Levels not stored stay 0; the "array" form refuses more than the table
    // holds before it writes a level.
    levels.fill(0);
    Archive::readValue(stream, levels);
}

void HueTable::save(OutStream &stream) const
{
    stream << id << name << white;
    Archive::writeValue(stream, levels);
}
