#include "components/lx_engine/programming/MediaClip.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{MediaClip::kTypeCode, "MediaClip", &Archive::factoryOf<MediaClip>};

// Format versions at which the stored form changed.
constexpr quint16 kLastDiscardedTextVersion = 14;  // a discarded text up to here
constexpr quint16 kResourceVersion = 62;           // resource and path from here on
constexpr quint16 kIdentityElementVersion = 300;   // identity element from here on
constexpr quint16 kLastTailVersion = 107;          // the discarded tail up to here
constexpr quint16 kTailWordsVersion = 12;          // the tail's two int32 from here on
constexpr quint16 kTailTextVersion = 100;          // the tail's text from here on
constexpr qint32 kNoLegacyResource = -1;
} // namespace

void MediaClip::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kIdentityElementVersion) {
        stream.beginElement(UserObjectId::kRecordTag);
        m_identity.load(stream);
        stream.endElement(UserObjectId::kRecordTag);
    } else {
        QString name;
        quint32 number = 0;
        stream >> name >> number;
        m_identity = UserObjectId(number, name);
    }

    m_resource = QUuid();
    m_path.clear();
    if (version <= kLastDiscardedTextVersion) {
        QString unused;
        stream >> unused;
    } else if (version < kResourceVersion) {
        qint32 resource = kNoLegacyResource;
        stream >> resource;
        if (resource != kNoLegacyResource) {
            if (LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream))
                legacy->legacyMediaClipResources.insert_or_assign(LegacyStreamedData::loadingObjectNumber(stream),
                                                                  resource);
        }
    } else {
        stream >> m_resource >> m_path;
    }

    if (version <= kLastTailVersion) {
        double first = 0;
        double second = 0;
        stream >> first >> second;
        if (version >= kTailWordsVersion) {
            qint32 third = 0;
            qint32 fourth = 0;
            stream >> third >> fourth;
        }
        if (version >= kTailTextVersion) {
            QString text;
            stream >> text;
        }
    }
}

void MediaClip::save(OutStream &stream) const
{
    stream.beginElement(UserObjectId::kRecordTag, true);
    m_identity.save(stream);
    stream.endElement(UserObjectId::kRecordTag);
    stream << m_resource << m_path;
}

int MediaClip::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> MediaClip::clone() const
{
    auto copy = std::make_unique<MediaClip>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
