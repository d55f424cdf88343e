#include "zephon_core/util/Preferences.h"

#include "os/Log.h"

namespace {

constexpr int kLogCategory = 0;
constexpr int kLogWarning = 2;

} // namespace

Preferences::Preferences(SoftwareVersion version, QObject *parent)
    : QObject(parent), m_settings(version, nullptr)
{
}

Preferences::~Preferences() = default;

void Preferences::addPreference(quint32 id, const QString &key, const QVariant &defaultValue)
{
    addPreference(id, key, defaultValue, defaultValue.typeId());
}

void Preferences::addPreference(quint32 id, const QString &key, const QVariant &defaultValue, int storageType)
{
    PreferenceEntry &entry = m_entries[id];
    entry.key = key;
    entry.defaultValue = defaultValue;
    entry.valueType = defaultValue.typeId();
    entry.storageType = storageType;
    entry.value = readStoredValue(id, defaultValue);
}

QVariant Preferences::value(quint32 id) const
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? QVariant() : it->second.value;
}

void Preferences::setValue(quint32 id, const QVariant &value)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        // Writing would store the value under an empty key.
        logPrintf(kLogCategory, kLogWarning, "Preference %u is not registered; value ignored", id);
        return;
    }
    if (it->second.value == value)
        return;
    writeStoredValue(id, value);
    PreferenceEntry &entry = it->second;
    entry.value = value;
    entry.valueType = value.typeId();
    Q_EMIT valueChanged(id, value);
}

void Preferences::resetToDefault(quint32 id)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    const QVariant defaultValue = it->second.defaultValue;
    setValue(id, defaultValue);
}

void Preferences::writeStoredValue(quint32 id, const QVariant &value)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    const PreferenceEntry &entry = it->second;
    if (value.typeId() == entry.storageType) {
        m_settings.setValue(entry.key, value);
        return;
    }
    QVariant stored = value;
    stored.convert(QMetaType(entry.storageType));
    m_settings.setValue(entry.key, stored);
}

QVariant Preferences::readStoredValue(quint32 id, const QVariant &defaultValue)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return defaultValue;
    const PreferenceEntry &entry = it->second;
    QVariant stored = m_settings.value(entry.key, defaultValue, true);
    if (stored.typeId() != entry.valueType)
        stored.convert(QMetaType(entry.valueType));
    return stored;
}
