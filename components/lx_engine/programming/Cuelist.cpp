#include "components/lx_engine/programming/Cuelist.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{Cuelist::kTypeCode, "Cuelist", &Archive::factoryOf<Cuelist>};
} // namespace

Cuelist::Position Cuelist::findCue(qint32 number) const
{
    return std::lower_bound(m_cues.begin(), m_cues.end(), number,
                            [](const Cue &cue, qint32 wanted) { return cue.number() < wanted; });
}

Cuelist::Position Cuelist::insertCue(Position position, qint32 number)
{
    QB_ASSERT(position >= m_cues.cbegin() && position <= m_cues.cend());
    return m_cues.insert(position, Cue(number));
}

Cuelist::Position Cuelist::eraseCue(Position position)
{
    QB_ASSERT(position >= m_cues.cbegin() && position < m_cues.cend());
    return m_cues.erase(position);
}

void Cuelist::load(InStream &stream)
{
    Archive::readValue(stream, m_cues);
}

void Cuelist::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_cues);
}

int Cuelist::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Cuelist::clone() const
{
    auto copy = std::make_unique<Cuelist>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
