#pragma once

// The program's persistent user settings, one group per program version.
// Keys given to this class ("File/LastProject") are stored under the group of
// the version it serves ("2.16.5/File/LastProject"), so two installed
// versions never disturb each other; a value the current version has not
// stored yet is looked up in the groups of older versions, newest first, and
// copied forward into the current group when found. The class also carries
// the "reset all settings" request across a restart.
//
// The store is the QSettings of the organisation and application names set
// on the QCoreApplication before construction (on Linux an INI file under the
// XDG config folder). Keys are case-sensitive.
//
// Thread: GUI only, including instance(); nothing is locked. Pending writes
// reach the disk from the event loop, on sync(), on destruction, and at the
// latest when the QCoreApplication is destroyed (so the never-destroyed
// instance() and other long-lived objects lose nothing at exit).

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/SoftwareVersion.h"

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <map>

class QWidget;

class ZEPHON_CORE_EXPORT VersionedSettings : public QObject
{
    Q_OBJECT

public:
    // The version the process-wide instance() serves: this build's own
    // version. Keep it in step with the project version of the top-level
    // CMakeLists.txt.
    static constexpr SoftwareVersion kApplicationVersion{2, 16, 5};

    // One older version that has a group in the store.
    struct OlderVersionGroup
    {
        // The canonical text of the version ("2.9.1", "2.9.1.RC3"), the name
        // under which its values are looked up.
        QString groupName;
        // The group's stored "InheritsOlderVersions"; true when absent. A
        // lookup that misses in this group goes on to still older ones only
        // when set.
        bool inheritsOlderVersions = true;
    };
    // Newest first.
    using OlderVersionTable = std::map<SoftwareVersion, OlderVersionGroup, std::greater<>>;

    // Opens the store, records the older versions' groups found in it and
    // carries out a pending clear request (see clearOnNextStart). A version
    // whose major, minor and patch are all 0 is "no version": keys are then
    // not grouped and nothing is inherited.
    VersionedSettings(SoftwareVersion version, QObject *parent);
    ~VersionedSettings() override;

    // The object for kApplicationVersion, made on first use and never
    // destroyed. The application names must be set before the first call.
    static VersionedSettings &instance();

    SoftwareVersion version() const { return m_version; }
    // The current version's group name; empty for no version.
    const QString &versionGroup() const { return m_versionGroup; }
    // Read once at construction: a clear carried out later by another object
    // is not reflected here.
    const OlderVersionTable &olderVersions() const { return m_olderVersions; }

    // `group` + "/" + `key` when `group` is given, else versionGroup() + "/"
    // + `key` when there is a version, else `key` unchanged.
    QString versionedKey(const QString &key, const QString &group = QString()) const;

    // The current version's value of `key`. When it has none and `inherit`
    // is set, the older versions are searched newest first (stopping after a
    // group whose inheritsOlderVersions is false) and a value found is also
    // written under the current version. `defaultValue` when nothing is found.
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant(), bool inherit = true);
    void setValue(const QString &key, const QVariant &value);

    // The keys directly in `group`, each as `group` + "/" + name, ready for
    // value(): the current version's first, in the store's order, then with
    // `inherit` the names only older versions hold (newest first, same stop
    // rule as value()); those are copied forward as they are listed.
    QStringList keysInGroup(const QString &group, bool inherit = true);

    // Removes `key` (and any keys below it) in the current version and, with
    // `allVersions`, in every older version's group whatever its inheritance
    // flag. Newer versions' groups are never touched.
    void remove(const QString &key, bool allVersions);
    // Removes everything under `group`, with the same scope as remove().
    void removeGroup(const QString &group, bool allVersions);

    // Requests that the whole store (every version's group and every
    // top-level key) be emptied when the next VersionedSettings is
    // constructed, normally at the next start of the program.
    void clearOnNextStart();

    // Writes pending changes to disk now and reloads what others wrote.
    void sync();

    // Window geometry, kept under "Geometry/" + `key` + "/" ("Geometry/"
    // alone for an empty key) as "Position", "Size" and "Maximised".
    //
    // restoreGeometry moves, resizes and possibly maximises `widget` from the
    // stored values, inherited from older versions when the current one has
    // none. A value that is absent comes from `defaultRect`; an empty
    // `defaultRect` is made from the widget's size hint (1024 by 768 scaled
    // by the screen's DPI when the hint is not valid). The default is first
    // cut to the available area of a screen (that of `placement`, else of the
    // widget's parent, else the primary one) and centred on it. A stored
    // rectangle that meets no screen's available area (its screen has gone)
    // is centred on the primary screen's, keeping its size; a child dialog
    // that would open off its parent's screen is centred on the parent's
    // window. GUI thread; needs a widgets application.
    void restoreGeometry(QWidget *widget, const QString &key, const QRect &defaultRect = QRect(),
                         QWidget *placement = nullptr);
    // Writes the widget's current position, size and maximised state (a
    // maximised widget's position and size are those of its maximised frame).
    void saveGeometry(const QWidget *widget, const QString &key);
    // The group of `key`: "Geometry/" or "Geometry/" + `key` + "/".
    [[nodiscard]] static QString geometryGroup(const QString &key);

private:
    void findOlderVersions();
    void clearIfRequested();

    SoftwareVersion m_version;
    QString m_versionGroup;
    OlderVersionTable m_olderVersions;
    QSettings m_store;
};
