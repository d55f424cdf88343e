#include "components/lx_engine/output/Function.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {

const Archive::TypeRegistration s_registration{Function::kTypeCode, "Function", &Archive::factoryOf<Function>};

// Load-context value 0: the number of the object being loaded.
constexpr qsizetype kContextObjectNumber = 0;

// From this version on the stored kind byte stands as written.
constexpr quint16 kVersionKindStored = 185;
// Old projects: the first version whose function 0 is re-kinded.
constexpr quint16 kVersionFirstOldKind = 6;
// Below this version functions 5 and 6 were the system's own.
constexpr quint16 kVersionSystemKindEnds = 179;

} // namespace

void Function::load(InStream &stream)
{
    quint8 kind = 0;
    stream >> m_name >> kind;
    m_kind = kind;

    const quint16 version = stream.version();
    if (version >= kVersionKindStored)
        return;
    // An absent value reads as 0.
    const quint32 number = stream.contextValue(kContextObjectNumber).toUInt();
    if (number == 0 && version >= kVersionFirstOldKind)
        m_kind = kKindOldProject;
    else if ((number == 5 || number == 6) && version < kVersionSystemKindEnds)
        m_kind = kKindAddedBySystem;
}

void Function::save(OutStream &stream) const
{
    stream << m_name << quint8(m_kind & 0xFF);
}

int Function::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Function::clone() const
{
    auto copy = std::make_unique<Function>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
