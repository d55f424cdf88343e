#include "components/lx_engine/output/IoMTriggerConditionActionTemplate.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <list>

namespace {
const Archive::TypeRegistration s_registration{IoMTriggerConditionActionTemplate::kRecordTag,
                                               "IoMTriggerConditionActionTemplate"};

constexpr quint16 kVersionAliases = 127;
constexpr quint16 kVersionCategory = 540;
} // namespace

void IoMTriggerConditionActionTemplate::save(OutStream &stream) const
{
    stream << name << icon;
    Archive::writeValue(stream, properties);
    Archive::writeValue(stream, std::list<QString>(aliases.cbegin(), aliases.cend()));
    stream << category;
}

void IoMTriggerConditionActionTemplate::load(InStream &stream)
{
    stream >> name >> icon;
    Archive::readValue(stream, properties);
    if (stream.version() >= kVersionAliases) {
        std::list<QString> stored;
        Archive::readValue(stream, stored);
        aliases = QStringList(stored.cbegin(), stored.cend());
    }
    if (stream.version() >= kVersionCategory)
        stream >> category;
}
