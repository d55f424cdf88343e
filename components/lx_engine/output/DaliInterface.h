#pragma once

// One DALI line of the installation (array 12): a DALI bus reached through a
// DALI port of a controller or of a DALI gateway. It holds what the
// commissioning tools and the controller need to configure the bus: the DALI
// groups per frame type, the configuration of the DALI-2 control devices on
// the bus, and the bus's own emergency-test settings.
//
// Frame types are DALI forward-frame lengths in bits: 16 control gear, 24
// control devices, 25 a third kind handled like 16 for groups. Group
// capacity: 16 for frame types 16 and 25; frame type 24 has its 32 groups
// from creation and never gains or loses one through createGroup; any other
// frame type has none.
//
// Stored form (format version v; saves write the current form):
//   v >= 300: element 441 {u32 number, QString name}; older: the two bare
//   v < 364: the old DALI patch, "vector" of u32 fixture numbers (v <= 165)
//            or of element 400 {i32 fixture, i32 value} (166..363), handed
//            to the load context under the object's number
//   v >= 611: u8 count of frame types, per frame type u8 type and its group
//            map ("map" of u32 number -> element 132); older: one group map,
//            for frame type 16
//   v >= 611: device map ("map" of u8 address -> element 671)
//   bool overrideTests; element 206 {DaliTestSettings}
// A map read replaces that map; frame types the stream does not mention keep
// what the object had (a new interface keeps its 32 frame-type-24 groups).
// A group map of more than kGroupNumberLimit groups, or a device or instance
// map of more entries than its 8-bit keys allow, is a damaged stream and
// fails the load.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/DaliDeviceInstances.h"
#include "components/lx_engine/output/DaliGroup.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/DaliTestSettings.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>

class LX_ENGINE_EXPORT DaliInterface : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 134;
    static constexpr Archive::ArrayId kArrayId = 12;
    // The legacy DALI patch entry of versions 166 to 363 (read, never written).
    static constexpr int kLegacyPatchEntryTag = 400;

    static constexpr quint8 kFrameGear = 16;
    static constexpr quint8 kFrameDevice = 24;
    static constexpr quint8 kFrameThird = 25;
    // Group numbers are below this (the largest capacity of any frame type);
    // setGroup ignores others.
    static constexpr quint32 kGroupNumberLimit = 32;

    // Format gates of the stored form.
    static constexpr quint16 kUserObjectIdVersion = 300;
    static constexpr quint16 kLegacyRecordVersion = 166;
    static constexpr quint16 kNoLegacyPatchVersion = 364;
    static constexpr quint16 kFrameTypesVersion = 611;

    using Groups = std::map<quint32, DaliGroup>;
    using GroupsByFrameType = std::map<quint8, Groups>;
    using Devices = std::map<quint8, DaliDeviceInstances>;

    // Frame type 24 with its 32 empty groups.
    DaliInterface();

    const UserObjectId &userObjectId() const { return m_id; }
    void setUserObjectId(const UserObjectId &id) { m_id = id; }
    quint32 number() const { return m_id.number(); }
    const QString &name() const { return m_id.name(); }
    // Line feeds become blanks.
    void setName(const QString &name) { m_id.setName(name); }

    // The number of groups a frame type may hold (0 for unknown types).
    static quint32 groupCapacity(quint8 frameType);
    // The new group's number, or -1 when the frame type has no room or
    // `number` (not -1) is out of range or used; -1 takes the lowest unused.
    qint32 createGroup(quint8 frameType, qint32 number = -1);
    bool canCreateGroup(quint8 frameType, qint32 number = -1) const;
    quint32 groupCount(quint8 frameType) const;
    // The frame type's groups, empty when it has none.
    Groups groups(quint8 frameType) const;
    const GroupsByFrameType &allGroups() const { return m_groups; }
    bool hasGroup(quint8 frameType, quint32 number) const;
    void setGroup(quint8 frameType, quint32 number, const DaliGroup &group);
    // Removes and returns the group; an empty group when there was none.
    DaliGroup takeGroup(quint8 frameType, quint32 number);

    // The record of `address`, or an empty record.
    DaliDeviceInstances device(quint8 address) const;
    const Devices &devices() const { return m_devices; }
    void setDevice(quint8 address, const DaliDeviceInstances &record);
    quint8 instanceCount(quint8 address) const;
    // Creates the record when needed and removes every configured instance.
    void setInstanceCount(quint8 address, quint8 count);
    // The instance, or the default instance record.
    DaliDeviceInstances::Instance instance(quint8 address, quint8 number) const;
    // Each creates the device and instance records when needed.
    void setInstanceEnabled(quint8 address, quint8 number, bool enabled);
    void setInstancePrimaryGroup(quint8 address, quint8 number, quint8 group);
    void setInstanceEventScheme(quint8 address, quint8 number, qint32 scheme);
    void setInstanceEventPriority(quint8 address, quint8 number, quint8 priority);
    void setInstanceEventFilter(quint8 address, quint8 number, quint32 filter);
    // False (nothing changed) when `a` has no record; moves a's record to `b`
    // when b has none, else exchanges the two.
    bool swapDevices(quint8 a, quint8 b);
    // Bit 0 of the device's flags; false without a record.
    bool deviceFlag(quint8 address) const;

    bool overrideTests() const { return m_overrideTests; }
    void setOverrideTests(bool overrideTests) { m_overrideTests = overrideTests; }
    const DaliTestSettings &testSettings() const { return m_testSettings; }
    void setTestSettings(const DaliTestSettings &settings) { m_testSettings = settings; }
    // The interface's own schedule of test `index` (0 function, 1 duration;
    // the default schedule for any other index).
    DaliTestSchedule testSchedule(int index) const { return m_testSettings.schedule(index); }
    // Any other index changes nothing and returns false.
    bool setTestSchedule(int index, const DaliTestSchedule &schedule) { return m_testSettings.setSchedule(index, schedule); }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A complete copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    DaliDeviceInstances::Instance &editInstance(quint8 address, quint8 number);
    void loadLegacyPatch(InStream &stream);

    UserObjectId m_id;
    GroupsByFrameType m_groups;
    Devices m_devices;
    bool m_overrideTests = false;
    DaliTestSettings m_testSettings;
};
