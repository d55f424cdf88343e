#include "components/lx_engine/programming/YivPlaylist.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::Playlist::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::Playlist>};
} // namespace

namespace Yiv {

Playlist::Playlist(const Playlist &other)
    : Archive::ObjectBase(other)
    , m_identity(other.m_identity)
    , m_modeA(other.m_modeA)
    , m_valueA(other.m_valueA)
    , m_modeB(other.m_modeB)
    , m_valueB(other.m_valueB)
    , m_period(other.m_period)
    , m_numbers(other.m_numbers)
    , m_valueC(other.m_valueC)
    , m_valueD(other.m_valueD)
    , m_valueE(other.m_valueE)
    , m_text(other.m_text)
    , m_uuid(other.m_uuid)
    , m_colour(other.m_colour)
{
    m_actions.resize(other.m_actions.size());
    for (std::size_t i = 0; i < other.m_actions.size(); ++i) {
        if (other.m_actions[i])
            other.m_actions[i]->cloneInto(m_actions[i]);
    }
}

void Playlist::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kIdentityElementVersion) {
        Archive::readValue(stream, m_identity);
    } else {
        qint32 number = 0;
        QString name;
        stream >> number >> name;
        m_identity = UserObjectId(quint32(number), name);
    }
    stream >> m_modeA >> m_valueA >> m_modeB >> m_valueB >> m_period;

    // The generic reader peeks each tag, gives "NULL" an empty entry and
    // refuses any code that does not make a play action.
    Archive::readValue(stream, m_actions);
    Archive::readValue(stream, m_numbers);
    stream >> m_valueC >> m_valueD;

    m_valueE = -1;
    m_uuid = QUuid();
    m_text.clear();
    if (version >= kUuidVersion)
        stream >> m_valueE >> m_uuid >> m_text;

    m_colour = 0xFF000000;
    if (version >= kColourVersion) {
        qint32 colour = 0;
        stream >> colour;
        m_colour = quint32(colour);
    }
}

void Playlist::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << m_modeA << m_valueA << m_modeB << m_valueB << m_period;
    Archive::writeValue(stream, m_actions);
    Archive::writeValue(stream, m_numbers);
    stream << m_valueC << m_valueD;
    stream << m_valueE << m_uuid << m_text;
    stream << qint32(m_colour);
}

int Playlist::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Playlist::clone() const
{
    auto copy = std::make_unique<Playlist>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
