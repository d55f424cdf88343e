#pragma once

// The project-wide settings (array 0, object 0, one per project): the file
// name the project was last saved under, name, author and notes, which
// resource kinds are kept inside the project file and what to do when they
// differ from their sources, the site location and the clock and date
// presentation, the network primary controller, the Sylvaran processor,
// playback options, the text-slot time and date formats, the plan colours,
// the controller API version, the remote-site link, the secure sACN password
// and the properties each new layout starts from.
//
// Stored form (type code 101), every field in this order; a field gated
// "from v" is absent from older streams, which leave its default:
//   QString file name; uint32 scramble key (from 654); QString name, author,
//   notes; uint32 resource mask (from 80); uint32 resource update choice
//   (from 120); element 378 LocationData and element 523 LocaleData (from
//   406; older streams hold the bare location fields and no locale, which is
//   then taken from the platform's default locale); uint32 network primary;
//   uint32 Sylvaran processor address; bool simulation audio (from 190);
//   int32 override playback priority (from 22); QString text-slot time and
//   date formats; uint32 selection and accent colours; uint16 reserved value
//   (from 300); uint16 controller API version (from 100); QString remote-site
//   portal and portal endpoint (from 271); QString remote site name (from
//   261); QString remote site id (from 259); QByteArray scrambled secure sACN
//   password (from 654); element 169 LayoutProperties.
// Resource masks of streams before 694 that read 255 become kAllResources,
// and streams before 714 get kAlwaysStoredResource set. The background image
// that the default layout properties of streams before 303 held inline goes,
// as LayoutProperties describes, to the load's LegacyStreamedData under the
// loading object's key, (0, 0) for this object; the load migrations turn it
// into a background element listed in those properties.
//
// The secure sACN password is stored scrambled with the scramble key, which
// is stored beside it: this keeps the password out of plain sight in the
// file and nothing more. Anyone holding the project can read it. Callers
// must never log it, put it in a report or export it; this class offers no
// text form of the object for that reason.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/LayoutProperties.h"
#include "components/lx_engine/programming/LocaleData.h"
#include "components/lx_engine/programming/LocationData.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class LX_ENGINE_EXPORT ProjectProperties : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 101;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectNumber = 0;
    static constexpr quint16 kDefaultReservedValue = 2;

    // Resource kinds kept inside the project file, one bit per kind.
    static constexpr quint32 kDefaultResourceMask = 386; // bits 1, 7 and 8
    static constexpr quint32 kAllResources = 0xFFFF;
    // Set by every command that changes the mask.
    static constexpr quint32 kAlwaysStoredResource = 0x100;

    enum ResourceUpdateChoice : qint32 { kAlwaysAsk = 0, kAlwaysUpdate = 1, kNeverUpdate = 2 };

    static constexpr qint32 kNoNetworkPrimary = -1;
    static constexpr quint32 kDefaultSelectionColour = 0xFFFF0000; // opaque red
    static constexpr quint32 kDefaultAccentColour = 0xFF0000FF;    // opaque blue

    // Format versions at which the stored form changed.
    static constexpr quint16 kOverridePriorityVersion = 22;
    static constexpr quint16 kLongitudeFlagVersion = 35; // before: the first longitude byte is an inverted flag
    static constexpr quint16 kResourceMaskVersion = 80;
    static constexpr quint16 kApiVersionVersion = 100;
    static constexpr quint16 kResourceChoiceVersion = 120;
    static constexpr quint16 kSimulationAudioVersion = 190;
    static constexpr quint16 kRemoteSiteIdVersion = 259;
    static constexpr quint16 kRemoteSiteNameVersion = 261;
    static constexpr quint16 kPortalVersion = 271;
    static constexpr quint16 kReservedValueVersion = 300;
    static constexpr quint16 kLocationElementVersion = 406;
    static constexpr quint16 kScrambleKeyVersion = 654;
    static constexpr quint16 kAllResourcesWidenedVersion = 694; // before: 255 meant every kind
    static constexpr quint16 kAlwaysStoredResourceVersion = 714;

    // Without folder.
    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // The starting state of the password scrambler. Given once, at random,
    // when the object is made or an old project is loaded; changing it
    // afterwards makes the stored password unreadable.
    quint32 scrambleKey() const { return m_scrambleKey; }
    void setScrambleKey(quint32 key) { m_scrambleKey = key; }

    const QString &name() const { return m_name; }
    const QString &author() const { return m_author; }
    const QString &notes() const { return m_notes; }
    // Name and author are stored on one line (line feeds become spaces); the
    // notes keep their line feeds.
    void setName(const QString &name);
    void setAuthor(const QString &author);
    void setNotes(const QString &notes) { m_notes = notes; }
    void setProjectText(const QString &name, const QString &author, const QString &notes);

    quint32 resourceMask() const { return m_resourceMask; }
    void setResourceMask(quint32 mask) { m_resourceMask = mask; }
    // One of ResourceUpdateChoice; other stored values are kept as they are.
    qint32 resourceUpdateChoice() const { return m_resourceUpdateChoice; }
    void setResourceUpdateChoice(qint32 choice) { m_resourceUpdateChoice = choice; }

    const LocationData &location() const { return m_location; }
    void setLocation(const LocationData &location) { m_location = location; }
    const LocaleData &locale() const { return m_locale; }
    void setLocale(const LocaleData &locale) { m_locale = locale; }

    // Object number of the controller (array 19) that keeps playback in step
    // and runs the time-based triggers; kNoNetworkPrimary for none.
    qint32 networkPrimary() const { return m_networkPrimary; }
    void setNetworkPrimary(qint32 controller) { m_networkPrimary = controller; }
    // IPv4, first octet in the most significant byte; 0 unset.
    quint32 sylvaranProcessorAddress() const { return m_sylvaranProcessorAddress; }
    void setSylvaranProcessorAddress(quint32 address) { m_sylvaranProcessorAddress = address; }

    bool isSimulationAudioOn() const { return m_simulationAudio; }
    void setSimulationAudio(bool on) { m_simulationAudio = on; }
    qint32 overridePlaybackPriority() const { return m_overridePlaybackPriority; }
    void setOverridePlaybackPriority(qint32 priority) { m_overridePlaybackPriority = priority; }

    // strftime-style formats of the built-in "time" and "date" text slots.
    const QString &textSlotTimeFormat() const { return m_textSlotTimeFormat; }
    void setTextSlotTimeFormat(const QString &format) { m_textSlotTimeFormat = format; }
    const QString &textSlotDateFormat() const { return m_textSlotDateFormat; }
    void setTextSlotDateFormat(const QString &format) { m_textSlotDateFormat = format; }

    // ARGB colours of layout plans.
    quint32 selectionColour() const { return m_selectionColour; }
    void setSelectionColour(quint32 argb) { m_selectionColour = argb; }
    quint32 accentColour() const { return m_accentColour; }
    void setAccentColour(quint32 argb) { m_accentColour = argb; }

    // Kept from the new-project description; nothing reads it.
    quint16 reservedValue() const { return m_reservedValue; }
    void setReservedValue(quint16 value) { m_reservedValue = value; }

    // The API version of the controllers the project targets; a stored 0 is
    // raised to 1 by the load fix-ups. userApiVersion names the same field.
    quint16 controllerApiVersion() const { return m_controllerApiVersion; }
    void setControllerApiVersion(quint16 version) { m_controllerApiVersion = version; }
    quint16 userApiVersion() const { return m_controllerApiVersion; }
    void setUserApiVersion(quint16 version) { m_controllerApiVersion = version; }

    // The remote-site link: the portal (cloud provider, lower case), its
    // service endpoint, and the linked site's name and id (an empty id: not
    // linked). cloudPortalHost and remoteSiteApiHost name the portal and
    // the endpoint.
    const QString &remoteSitePortal() const { return m_remoteSitePortal; }
    void setRemoteSitePortal(const QString &portal) { m_remoteSitePortal = portal; }
    const QString &portalEndpoint() const { return m_portalEndpoint; }
    void setPortalEndpoint(const QString &endpoint) { m_portalEndpoint = endpoint; }
    const QString &remoteSiteName() const { return m_remoteSiteName; }
    void setRemoteSiteName(const QString &name) { m_remoteSiteName = name; }
    const QString &remoteSiteId() const { return m_remoteSiteId; }
    void setRemoteSiteId(const QString &id) { m_remoteSiteId = id; }
    const QString &cloudPortalHost() const { return m_remoteSitePortal; }
    void setCloudPortalHost(const QString &host) { m_remoteSitePortal = host; }
    const QString &remoteSiteApiHost() const { return m_portalEndpoint; }
    void setRemoteSiteApiHost(const QString &host) { m_portalEndpoint = host; }

    // The secure sACN password in plain text, unscrambled with the scramble
    // key; empty when none is set. Never log, report or export the result.
    QString secureSacnPassword() const;
    // Stores `password` (UTF-8) scrambled with the current scramble key; an
    // empty text clears it.
    void setSecureSacnPassword(const QString &password);
    // The stored, scrambled bytes.
    const QByteArray &scrambledSacnPassword() const { return m_scrambledSacnPassword; }

    // What each new layout is given.
    const LayoutProperties &defaultLayoutProperties() const { return m_defaultLayoutProperties; }
    void setDefaultLayoutProperties(const LayoutProperties &properties) { m_defaultLayoutProperties = properties; }

    // Reads the form of the stream's version and replaces every field;
    // throws std::runtime_error on short or damaged input or a wrong element
    // tag, leaving the object as it was.
    void load(InStream &stream) override;
    // Always the current form.
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    void readFields(InStream &stream);
    void readResourceMask(InStream &stream);
    void readLegacyLocation(InStream &stream);

    QString m_fileName;
    quint32 m_scrambleKey = 0;
    QString m_name;
    QString m_author;
    QString m_notes;
    quint32 m_resourceMask = kDefaultResourceMask;
    qint32 m_resourceUpdateChoice = kAlwaysAsk;
    LocationData m_location;
    LocaleData m_locale;
    qint32 m_networkPrimary = kNoNetworkPrimary;
    quint32 m_sylvaranProcessorAddress = 0;
    bool m_simulationAudio = false;
    qint32 m_overridePlaybackPriority = 0;
    QString m_textSlotTimeFormat = QStringLiteral("%X");
    QString m_textSlotDateFormat = QStringLiteral("%x");
    quint32 m_selectionColour = kDefaultSelectionColour;
    quint32 m_accentColour = kDefaultAccentColour;
    quint16 m_reservedValue = kDefaultReservedValue;
    quint16 m_controllerApiVersion = 0;
    QString m_remoteSitePortal;
    QString m_portalEndpoint;
    QString m_remoteSiteName;
    QString m_remoteSiteId;
    QByteArray m_scrambledSacnPassword;
    LayoutProperties m_defaultLayoutProperties;
};
