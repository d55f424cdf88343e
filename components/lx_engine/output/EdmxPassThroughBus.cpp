#include "components/lx_engine/output/EdmxPassThroughBus.h"

#include "components/lx_engine/output/SingleLineName.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <set>

namespace {
const Archive::TypeRegistration s_registration{EdmxPassThroughBus::kTypeCode, "EdmxPassThroughBus",
                                               &Archive::factoryOf<EdmxPassThroughBus>};

// Format versions at which the stored form grew.
constexpr quint16 kVersionLossTimeout = 697;
constexpr quint16 kVersionUserObjectId = 700;
constexpr quint16 kVersionOutputUniverses = 705;
} // namespace

void EdmxPassThroughBus::addOutputUniverse(quint32 universeId)
{
    if (!hasOutputUniverse(universeId))
        m_outputUniverses.push_back(universeId);
}

bool EdmxPassThroughBus::hasOutputUniverse(quint32 universeId) const
{
    return std::find(m_outputUniverses.begin(), m_outputUniverses.end(), universeId) != m_outputUniverses.end();
}

void EdmxPassThroughBus::removeOutputUniverse(quint32 universeId)
{
    const auto it = std::find(m_outputUniverses.begin(), m_outputUniverses.end(), universeId);
    if (it != m_outputUniverses.end())
        m_outputUniverses.erase(it);
}

void EdmxPassThroughBus::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version < kVersionUserObjectId) {
        QString name;
        stream >> name;
        m_userObjectId = UserObjectId(0, name);
    } else {
        Archive::readValue(stream, m_userObjectId);
    }
    stream >> m_sourceProtocol >> m_sourceUniverse;
    m_lossTimeout = 0;
    if (version >= kVersionLossTimeout)
        stream >> m_lossTimeout;
    m_outputUniverses.clear();
    if (version >= kVersionOutputUniverses) {
        // Read through a plain vector, then keep each number once: the list
        // is a set in the order added, and a damaged file must not make one
        // universe count twice.
        std::vector<quint32> stored;
        Archive::readValue(stream, stored);
        std::set<quint32> seen;
        m_outputUniverses.reserve(stored.size());
        for (const quint32 universeId : stored) {
            if (seen.insert(universeId).second)
                m_outputUniverses.push_back(universeId);
        }
    }
}

void EdmxPassThroughBus::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_userObjectId);
    stream << m_sourceProtocol << m_sourceUniverse << m_lossTimeout;
    Archive::writeValue(stream, m_outputUniverses);
}

int EdmxPassThroughBus::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> EdmxPassThroughBus::clone() const
{
    auto copy = std::make_unique<EdmxPassThroughBus>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
