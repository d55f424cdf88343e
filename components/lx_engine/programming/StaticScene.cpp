#include "components/lx_engine/programming/StaticScene.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <map>

namespace {
const Archive::TypeRegistration s_registration{StaticScene::kTypeCode, "StaticScene",
                                               &Archive::factoryOf<StaticScene>};

// Format versions at which the stored form changed.
constexpr quint16 kPlaybackGroupVersion = 11;     // playback group from here on
constexpr quint16 kNoDiscardedWordVersion = 19;   // an unused int32 before this
constexpr quint16 kDaliElementsFirst = 92;        // DALI elements by fixture from here ...
constexpr quint16 kDaliElementsLast = 501;        // ... to here
constexpr quint16 kLookSpreadVersion = 184;       // spread repeat and buddy after the look before this
constexpr quint16 kIdentityElementVersion = 300;  // identity element and scene flag from here on
constexpr quint16 kSceneValueVersion = 377;       // scene value from here on
} // namespace

StaticScene::StaticScene()
{
    m_look.setCompactFadeTime(0);
}

void StaticScene::removeLookElements(const BitVector &elements)
{
    std::vector<Lkel> &lookElements = m_look.elements();
    const auto removed = [&](const Lkel &lkel) {
        const quint16 element = lkel.element();
        return element != Lkel::kNoElement && element < elements.size() && elements.test(element);
    };
    lookElements.erase(std::remove_if(lookElements.begin(), lookElements.end(), removed), lookElements.end());
}

void StaticScene::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kIdentityElementVersion) {
        stream.beginElement(UserObjectId::kRecordTag);
        m_identity.load(stream);
        stream.endElement(UserObjectId::kRecordTag);
    } else {
        QString name;
        qint16 number = 0;
        stream >> name >> number;
        m_identity = UserObjectId(quint32(qint32(number)), name);
    }

    m_playbackGroup = -1;
    if (version >= kPlaybackGroupVersion)
        stream >> m_playbackGroup;
    m_sceneValue = 0;
    if (version >= kSceneValueVersion)
        stream >> m_sceneValue;
    if (version < kNoDiscardedWordVersion) {
        qint32 unused = 0;
        stream >> unused;
    }

    stream.beginElement(Look::kTypeCode);
    m_look.load(stream);
    stream.endElement(Look::kTypeCode);

    if (version >= kDaliElementsFirst && version <= kDaliElementsLast) {
        std::map<quint32, DaliEl> daliElements;
        Archive::readValue(stream, daliElements);
        if (LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream))
            legacy->sceneDaliElements.insert_or_assign(LegacyStreamedData::loadingObjectNumber(stream),
                                                       std::move(daliElements));
    }

    if (version < kLookSpreadVersion) {
        qint16 repeat = 0;
        qint16 buddy = 0;
        stream >> repeat >> buddy;
        m_look.setSpreadRepeat(quint16(repeat));
        m_look.setSpreadBuddy(quint16(buddy));
    }

    m_sceneFlag = true;
    if (version >= kIdentityElementVersion)
        stream >> m_sceneFlag;
}

void StaticScene::save(OutStream &stream) const
{
    stream.beginElement(UserObjectId::kRecordTag, true);
    m_identity.save(stream);
    stream.endElement(UserObjectId::kRecordTag);
    stream << m_playbackGroup << m_sceneValue;
    stream.beginElement(Look::kTypeCode, true);
    m_look.save(stream);
    stream.endElement(Look::kTypeCode);
    stream << m_sceneFlag;
}

int StaticScene::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> StaticScene::clone() const
{
    auto copy = std::make_unique<StaticScene>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
