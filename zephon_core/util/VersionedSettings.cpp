#include "zephon_core/util/VersionedSettings.h"

#include "os/Log.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

const QString kClearSettingsOnStartup = QStringLiteral("ClearSettingsOnStartup");
const QString kInheritsOlderVersions = QStringLiteral("InheritsOlderVersions");

constexpr int kLogCategory = 0;
constexpr int kLogInfo = 1;
constexpr int kLogWarning = 2;

bool hasVersionNumbers(SoftwareVersion version)
{
    return version.major != 0 || version.minor != 0 || version.patch != 0;
}

QString groupNameOf(SoftwareVersion version)
{
    return version.toString(true);
}

// Every live object, so that their pending writes are flushed when the
// application object goes away: the INI backend writes only from the event
// loop or on sync, and instance() is never destroyed. GUI thread only.
std::vector<VersionedSettings *> &liveObjects()
{
    static std::vector<VersionedSettings *> objects;
    return objects;
}

void syncLiveObjects()
{
    for (VersionedSettings *settings : liveObjects())
        settings->sync();
}

void registerLiveObject(VersionedSettings *settings)
{
    static const bool s_flushRegistered = [] {
        qAddPostRoutine(&syncLiveObjects);
        return true;
    }();
    Q_UNUSED(s_flushRegistered);
    liveObjects().push_back(settings);
}

void unregisterLiveObject(VersionedSettings *settings)
{
    auto &objects = liveObjects();
    objects.erase(std::remove(objects.begin(), objects.end(), settings), objects.end());
}

} // namespace

VersionedSettings::VersionedSettings(SoftwareVersion version, QObject *parent)
    : QObject(parent), m_version(version)
{
    registerLiveObject(this);
    if (hasVersionNumbers(m_version)) {
        m_versionGroup = groupNameOf(m_version);
        findOlderVersions();
    }
    clearIfRequested();
}

VersionedSettings::~VersionedSettings()
{
    unregisterLiveObject(this);
}

VersionedSettings &VersionedSettings::instance()
{
    static VersionedSettings *const s_instance = new VersionedSettings(kApplicationVersion, nullptr);
    return *s_instance;
}

QString VersionedSettings::versionedKey(const QString &key, const QString &group) const
{
    if (!group.isEmpty())
        return group + QLatin1Char('/') + key;
    if (!m_versionGroup.isEmpty())
        return m_versionGroup + QLatin1Char('/') + key;
    return key;
}

void VersionedSettings::findOlderVersions()
{
    m_olderVersions.clear();
    const QStringList groups = m_store.childGroups();
    for (const QString &name : groups) {
        const SoftwareVersion found = SoftwareVersion::fromString(name);
        if (!hasVersionNumbers(found) || !(found < m_version))
            continue;
        // The entry is looked up by its canonical name: a group spelled
        // otherwise ("2.9", "2.9.1 RC3") is listed but yields nothing.
        OlderVersionGroup group;
        group.groupName = groupNameOf(found);
        const QVariant inherits = m_store.value(versionedKey(kInheritsOlderVersions, group.groupName));
        if (!inherits.isNull())
            group.inheritsOlderVersions = inherits.toBool();
        m_olderVersions.try_emplace(found, std::move(group));
    }
}

void VersionedSettings::clearIfRequested()
{
    const QVariant request = m_store.value(versionedKey(kClearSettingsOnStartup));
    if (request.isNull() || !request.toBool())
        return;
    logPrintf(kLogCategory, kLogInfo, "Clearing all settings as requested");
    m_store.clear();
    // A newer version looking back stops at this group, so what older
    // programs store after the reset cannot show through it.
    m_store.setValue(versionedKey(kClearSettingsOnStartup), false);
    m_store.setValue(versionedKey(kInheritsOlderVersions), false);
    m_store.sync();
}

QVariant VersionedSettings::value(const QString &key, const QVariant &defaultValue, bool inherit)
{
    const QString currentKey = versionedKey(key);
    QVariant found = m_store.value(currentKey);
    if (found.isNull() && inherit) {
        for (const auto &[olderVersion, group] : m_olderVersions) {
            found = m_store.value(versionedKey(key, group.groupName));
            if (!found.isNull()) {
                m_store.setValue(currentKey, found);
                break;
            }
            if (!group.inheritsOlderVersions)
                break;
        }
    }
    return found.isNull() ? defaultValue : found;
}

void VersionedSettings::setValue(const QString &key, const QVariant &value)
{
    m_store.setValue(versionedKey(key), value);
}

QStringList VersionedSettings::keysInGroup(const QString &group, bool inherit)
{
    QStringList keys;
    QStringList names;

    m_store.beginGroup(versionedKey(group));
    const QStringList currentNames = m_store.childKeys();
    m_store.endGroup();
    for (const QString &name : currentNames) {
        keys.append(group + QLatin1Char('/') + name);
        names.append(name);
    }

    if (!inherit)
        return keys;
    for (const auto &[olderVersion, olderGroup] : m_olderVersions) {
        const QString olderPath = versionedKey(group, olderGroup.groupName);
        m_store.beginGroup(olderPath);
        const QStringList olderNames = m_store.childKeys();
        m_store.endGroup();
        for (const QString &childKey : olderNames) {
            const QString name = childKey.section(QLatin1Char('/'), -1);
            if (names.contains(name, Qt::CaseSensitive))
                continue;
            const QVariant olderValue = m_store.value(olderPath + QLatin1Char('/') + name);
            if (olderValue.isNull())
                continue;
            m_store.setValue(versionedKey(group + QLatin1Char('/') + name), olderValue);
            keys.append(group + QLatin1Char('/') + name);
            names.append(name);
        }
        if (!olderGroup.inheritsOlderVersions)
            break;
    }
    return keys;
}

void VersionedSettings::remove(const QString &key, bool allVersions)
{
    m_store.remove(versionedKey(key));
    if (!allVersions)
        return;
    for (const auto &[olderVersion, group] : m_olderVersions)
        m_store.remove(versionedKey(key, group.groupName));
}

void VersionedSettings::removeGroup(const QString &group, bool allVersions)
{
    const auto removeAllIn = [this](const QString &path) {
        m_store.beginGroup(path);
        m_store.remove(QString());
        m_store.endGroup();
    };
    removeAllIn(versionedKey(group));
    if (!allVersions)
        return;
    for (const auto &[olderVersion, olderGroup] : m_olderVersions)
        removeAllIn(versionedKey(group, olderGroup.groupName));
}

void VersionedSettings::clearOnNextStart()
{
    m_store.setValue(versionedKey(kClearSettingsOnStartup), true);
}

void VersionedSettings::sync()
{
    m_store.sync();
    if (m_store.status() != QSettings::NoError) {
        logPrintf(kLogCategory, kLogWarning, "Settings store %s could not be %s",
                  qUtf8Printable(m_store.fileName()),
                  m_store.status() == QSettings::AccessError ? "written" : "read");
    }
}
