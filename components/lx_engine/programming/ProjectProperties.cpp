#include "components/lx_engine/programming/ProjectProperties.h"

#include "components/lx_engine/output/SingleLineName.h"
#include "components/lx_engine/programming/LocaleDateFormat.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "zephon_core/util/BasicEncryptedFile.h"

#include <QtCore/QLocale>

namespace {
const Archive::TypeRegistration s_registration{ProjectProperties::kTypeCode, "ProjectProperties",
                                               &Archive::factoryOf<ProjectProperties>};

// The resource mask value with which streams before the widening said "every
// kind".
constexpr quint32 kOldAllResources = 255;

void readCoordinate(InStream &stream, SiteCoordinate &value)
{
    stream >> value.hemisphere >> value.degrees >> value.minutes >> value.seconds;
}

void readRule(InStream &stream, DstRule &rule)
{
    stream >> rule.month >> rule.weekday >> rule.day >> rule.timeBase >> rule.minutes;
}
} // namespace

void ProjectProperties::setName(const QString &name)
{
    m_name = singleLineName(name);
}

void ProjectProperties::setAuthor(const QString &author)
{
    m_author = singleLineName(author);
}

void ProjectProperties::setProjectText(const QString &name, const QString &author, const QString &notes)
{
    setName(name);
    setAuthor(author);
    setNotes(notes);
}

// The password is only obscured: the key that unscrambles it is stored next
// to it. Neither the plain text nor the scrambled bytes may reach a log, a
// report or an export.
QString ProjectProperties::secureSacnPassword() const
{
    if (m_scrambledSacnPassword.isEmpty())
        return QString();
    QByteArray plain(m_scrambledSacnPassword.size(), Qt::Uninitialized);
    quint32 state = m_scrambleKey;
    unscrambleBytes(m_scrambledSacnPassword.size(), m_scrambledSacnPassword.constData(), plain.data(), state);
    return QString::fromUtf8(plain);
}

void ProjectProperties::setSecureSacnPassword(const QString &password)
{
    const QByteArray plain = password.toUtf8();
    if (plain.isEmpty()) {
        m_scrambledSacnPassword.clear();
        return;
    }
    m_scrambledSacnPassword.resize(plain.size());
    quint32 state = m_scrambleKey;
    scrambleBytes(plain.size(), plain.constData(), m_scrambledSacnPassword.data(), state);
}

void ProjectProperties::load(InStream &stream)
{
    ProjectProperties loaded;
    loaded.readFields(stream);
    loaded.setObjectId(objectId());
    *this = std::move(loaded);
}

void ProjectProperties::readFields(InStream &stream)
{
    const quint16 version = stream.version();
    stream >> m_fileName;
    if (version >= kScrambleKeyVersion)
        stream >> m_scrambleKey;
    stream >> m_name >> m_author >> m_notes;
    if (version >= kResourceMaskVersion)
        readResourceMask(stream);
    if (version >= kResourceChoiceVersion) {
        quint32 choice = 0;
        stream >> choice;
        m_resourceUpdateChoice = qint32(choice);
    }

    if (version >= kLocationElementVersion) {
        stream.beginElement(LocationData::kTypeCode);
        m_location.load(stream);
        stream.endElement(LocationData::kTypeCode);
        stream.beginElement(LocaleData::kTypeCode);
        m_locale.load(stream);
        stream.endElement(LocaleData::kTypeCode);
    } else {
        readLegacyLocation(stream);
    }

    quint32 networkPrimary = 0;
    stream >> networkPrimary >> m_sylvaranProcessorAddress;
    m_networkPrimary = qint32(networkPrimary);
    if (version >= kSimulationAudioVersion)
        stream >> m_simulationAudio;
    if (version >= kOverridePriorityVersion)
        stream >> m_overridePlaybackPriority;
    stream >> m_textSlotTimeFormat >> m_textSlotDateFormat;
    stream >> m_selectionColour >> m_accentColour;
    if (version >= kReservedValueVersion)
        stream >> m_reservedValue;
    if (version >= kApiVersionVersion)
        stream >> m_controllerApiVersion;
    if (version >= kPortalVersion)
        stream >> m_remoteSitePortal >> m_portalEndpoint;
    if (version >= kRemoteSiteNameVersion)
        stream >> m_remoteSiteName;
    if (version >= kRemoteSiteIdVersion)
        stream >> m_remoteSiteId;
    if (version >= kScrambleKeyVersion)
        stream >> m_scrambledSacnPassword;

    stream.beginElement(LayoutProperties::kRecordTag);
    m_defaultLayoutProperties.load(stream);
    stream.endElement(LayoutProperties::kRecordTag);
}

void ProjectProperties::readResourceMask(InStream &stream)
{
    const quint16 version = stream.version();
    stream >> m_resourceMask;
    if (version < kAllResourcesWidenedVersion && m_resourceMask == kOldAllResources)
        m_resourceMask = kAllResources;
    if (version < kAlwaysStoredResourceVersion)
        m_resourceMask |= kAlwaysStoredResource;
}

// The bare location fields of streams before the location element; they
// carried no locale, so the platform's default locale supplies it.
void ProjectProperties::readLegacyLocation(InStream &stream)
{
    readCoordinate(stream, m_location.latitude);
    readCoordinate(stream, m_location.longitude);
    if (stream.version() < kLongitudeFlagVersion)
        m_location.longitude.hemisphere = m_location.longitude.hemisphere == 0 ? 1 : 0;
    stream >> m_location.timeOffset >> m_location.regionName;
    readRule(stream, m_location.daylightSavingStart);
    readRule(stream, m_location.daylightSavingEnd);
    stream >> m_location.daylightSaving;
    m_locale = localeDateFormat(QLocale());
}

void ProjectProperties::save(OutStream &stream) const
{
    stream << m_fileName << m_scrambleKey << m_name << m_author << m_notes;
    stream << m_resourceMask << quint32(m_resourceUpdateChoice);
    stream.beginElement(LocationData::kTypeCode, true);
    m_location.save(stream);
    stream.endElement(LocationData::kTypeCode);
    stream.beginElement(LocaleData::kTypeCode, true);
    m_locale.save(stream);
    stream.endElement(LocaleData::kTypeCode);
    stream << quint32(m_networkPrimary) << m_sylvaranProcessorAddress;
    stream << m_simulationAudio << m_overridePlaybackPriority;
    stream << m_textSlotTimeFormat << m_textSlotDateFormat;
    stream << m_selectionColour << m_accentColour;
    stream << m_reservedValue << m_controllerApiVersion;
    stream << m_remoteSitePortal << m_portalEndpoint << m_remoteSiteName << m_remoteSiteId;
    stream << m_scrambledSacnPassword;
    stream.beginElement(LayoutProperties::kRecordTag, true);
    m_defaultLayoutProperties.save(stream);
    stream.endElement(LayoutProperties::kRecordTag);
}

int ProjectProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ProjectProperties::clone() const
{
    auto copy = std::make_unique<ProjectProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
