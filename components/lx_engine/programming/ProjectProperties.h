#pragma once

// The project-wide settings (array 0, object 0): the scramble key (a random
// 32-bit value given when the object is created), name, author and notes,
// the site location, the clock and date presentation, a reserved 16-bit
// value, the user API version (the version of the script API offered to the
// project's scripts) and the hosts of the cloud portal and the remote-site
// API.
//
// Stand-in: holds these fields only; the project settings model completes it
// with the file name, resource choices, network, playback, plan and layout
// settings and the secure sACN password. Its stored form (the fields above
// in that order, location and locale in their elements) is provisional until
// then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/LocaleData.h"
#include "components/lx_engine/programming/LocationData.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT ProjectProperties : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 101;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr quint16 kDefaultReservedValue = 2;

    quint32 scrambleKey() const { return m_scrambleKey; }
    void setScrambleKey(quint32 key) { m_scrambleKey = key; }

    const QString &name() const { return m_name; }
    const QString &author() const { return m_author; }
    const QString &notes() const { return m_notes; }
    // Name and author are stored on one line (line feeds become spaces); the
    // notes keep their line feeds.
    void setProjectText(const QString &name, const QString &author, const QString &notes);

    const LocationData &location() const { return m_location; }
    void setLocation(const LocationData &location) { m_location = location; }
    const LocaleData &locale() const { return m_locale; }
    void setLocale(const LocaleData &locale) { m_locale = locale; }

    quint16 reservedValue() const { return m_reservedValue; }
    void setReservedValue(quint16 value) { m_reservedValue = value; }
    quint16 userApiVersion() const { return m_userApiVersion; }
    void setUserApiVersion(quint16 version) { m_userApiVersion = version; }

    const QString &cloudPortalHost() const { return m_cloudPortalHost; }
    void setCloudPortalHost(const QString &host) { m_cloudPortalHost = host; }
    const QString &remoteSiteApiHost() const { return m_remoteSiteApiHost; }
    void setRemoteSiteApiHost(const QString &host) { m_remoteSiteApiHost = host; }

    // Replaces every field; stream errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint32 m_scrambleKey = 0;
    QString m_name;
    QString m_author;
    QString m_notes;
    LocationData m_location;
    LocaleData m_locale;
    quint16 m_reservedValue = kDefaultReservedValue;
    quint16 m_userApiVersion = 0;
    QString m_cloudPortalHost;
    QString m_remoteSiteApiHost;
};
