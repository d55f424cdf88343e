#include "components/lx_engine/programming/TagSet.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <limits>

namespace {
const Archive::TypeRegistration s_registration{TagSet::kTypeCode, "TagSet", &Archive::factoryOf<TagSet>};

// Older streams stored valueB in units a hundred times larger. A damaged or
// hostile value would overflow the multiplication; it saturates instead.
qint32 valueBFromOldUnits(qint32 stored)
{
    const qint64 scaled = qint64(stored) * 100;
    if (scaled > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (scaled < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(scaled);
}
} // namespace

TagSet::TagSet(const Defaults &defaults)
    : m_valueA(defaults.valueA)
    , m_valueB(defaults.valueB)
    , m_modeA(defaults.modeA)
    , m_flagB(defaults.flagB)
    , m_flagC(defaults.flagC)
    , m_flagD(defaults.flagD)
{
}

void TagSet::load(InStream &stream)
{
    const quint16 version = stream.version();
    Archive::readValue(stream, m_identity);
    stream >> m_flagA >> m_valueA >> m_valueB;
    if (version < kValueBInHundredthsSince)
        m_valueB = valueBFromOldUnits(m_valueB);
    qint8 mode = 0;
    stream >> mode;
    m_modeA = quint8(mode);
    m_valueC = 0;
    if (version >= kValueCSince)
        stream >> m_valueC;
    stream >> m_flagB >> m_flagC;
    Archive::Internal::readSequence(stream, StreamCode::Vector, m_entries);
    if (version >= kFlagDSince)
        stream >> m_flagD;
}

void TagSet::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << m_flagA << m_valueA << m_valueB << qint8(m_modeA) << m_valueC << m_flagB << m_flagC;
    Archive::Internal::writeSequence(stream, StreamCode::Vector, m_entries);
    stream << m_flagD;
}

int TagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TagSet::clone() const
{
    auto copy = std::make_unique<TagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
