#include "components/lx_engine/output/IoMPropertyTemplate.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <list>

namespace {
const Archive::TypeRegistration s_registration{IoMPropertyTemplate::kRecordTag, "IoMPropertyTemplate"};

constexpr quint16 kVersionAliases = 127;
constexpr quint16 kVersionVariablesFlag = 143;
} // namespace

bool operator==(const IoMPropertyTemplate &a, const IoMPropertyTemplate &b)
{
    return a.name == b.name && a.editor.sameSettings(b.editor) && a.aliases == b.aliases && a.type == b.type;
}

void IoMPropertyTemplate::save(OutStream &stream) const
{
    stream << name << type;
    Archive::writeValue(stream, editor);
    Archive::writeValue(stream, std::list<QString>(aliases.cbegin(), aliases.cend()));
    stream << variablesEnabled;
}

void IoMPropertyTemplate::load(InStream &stream)
{
    stream >> name >> type;
    Archive::readValue(stream, editor);
    if (stream.version() >= kVersionAliases) {
        std::list<QString> stored;
        Archive::readValue(stream, stored);
        aliases = QStringList(stored.cbegin(), stored.cend());
    }
    if (stream.version() >= kVersionVariablesFlag)
        stream >> variablesEnabled;
}
