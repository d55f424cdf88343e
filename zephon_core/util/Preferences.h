#pragma once

// Base of the application's table of preferences: entries identified by a
// small number, each with a settings key, a default and a current value kept
// in memory. Values are loaded when an entry is registered, written to the
// versioned settings on every change and announced by valueChanged. The
// application's table derives from this class and registers its entries in
// its constructor; the rest of the program reads and writes by number.
//
// Thread: GUI only. Owns its VersionedSettings.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/SoftwareVersion.h"
#include "zephon_core/util/VersionedSettings.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <map>

class ZEPHON_CORE_EXPORT Preferences : public QObject
{
    Q_OBJECT

public:
    struct PreferenceEntry
    {
        QString key;  // settings key, as "Preference/System/ShowUsbEthServiceError"
        QVariant value;
        QVariant defaultValue;
        // QMetaType id in which the value is held and handed out: the
        // default's type at registration, then the type of each value set.
        int valueType = QMetaType::UnknownType;
        // QMetaType id in which the value is written to the store (so an
        // enumeration can be stored as an unsigned integer).
        int storageType = QMetaType::UnknownType;
    };

    // Settings are read and written in the group of `version` (see
    // VersionedSettings); the application passes its own version.
    Preferences(SoftwareVersion version, QObject *parent);
    ~Preferences() override;

    // Registers entry `id` (or replaces its key, default and types when it
    // exists) and loads its value from the store, `defaultValue` when none is
    // stored. Emits nothing. The first form stores the value in the default's
    // type.
    void addPreference(quint32 id, const QString &key, const QVariant &defaultValue);
    void addPreference(quint32 id, const QString &key, const QVariant &defaultValue, int storageType);

    // The current value; an invalid QVariant for a number never registered.
    QVariant value(quint32 id) const;

    // A value equal to the current one (QVariant equality) changes nothing.
    // Otherwise writes it (writeStoredValue), keeps it and its type, and
    // emits valueChanged. Numbers never registered are ignored.
    void setValue(quint32 id, const QVariant &value);
    // setValue with the registered default; nothing for an unknown number.
    void resetToDefault(quint32 id);

    // Writes `value` under the entry's key, converted to its storage type
    // when its type differs (a value that does not convert is written as a
    // null value of that type). Nothing for an unknown number.
    virtual void writeStoredValue(quint32 id, const QVariant &value);
    // Reads the entry's key (inheriting from older versions), `defaultValue`
    // when absent, converted to the entry's value type when its type differs
    // (an unconvertible value comes back null). `defaultValue` for an unknown
    // number.
    virtual QVariant readStoredValue(quint32 id, const QVariant &defaultValue);

Q_SIGNALS:
    void valueChanged(uint id, const QVariant &value);

protected:
    VersionedSettings &settings() { return m_settings; }

private:
    std::map<quint32, PreferenceEntry> m_entries;
    VersionedSettings m_settings;
};
