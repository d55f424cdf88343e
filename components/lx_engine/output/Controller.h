#pragma once

// One networked lighting controller of the installation (array 19): its
// device type (the 8-bit catalogue code, 0 while it has none), channel
// capacity, user number and name, the serial number and VLAN tag of each
// project replication, the resources uploaded to it, its serial port and
// inputs, the settings of its type family, its extra flags and its output
// protocol switches.
//
// Type families: A = type 1, B = type 2, C = type 3, D = types 4 and 5 (the
// video controllers), E = types 7 and 10. The touch-station types 6, 8 and 9
// and type 0 have no settings block. Typed getters answer a neutral value
// for a type without the field, and typed setters then do nothing, so an
// edit applied to a mixed selection leaves the other controllers untouched.
//
// Loading accepts every older format version; data of older forms that now
// lives elsewhere (touch-station settings, pass-through buses, video outputs)
// goes to the load's LegacyStreamedData (context value 2), and is skipped
// when the stream carries none. Saving writes the current form only.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. No locks.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <bitset>
#include <map>

class LegacyStreamedData;

class LX_ENGINE_EXPORT Controller : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 111;
    static constexpr Archive::ArrayId kArrayId = 19;

    static constexpr int kInputCount = 8;
    static constexpr int kExtraFlagCount = 8000;
    static constexpr quint32 kDefaultResourceTypeMask = 0x182;
    // timeTriggersAtStartup: time triggers are not run at startup.
    static constexpr quint32 kTimeTriggersOff = 0xFFFFFFFF;
    static constexpr quint16 kNoDmxInputUniverse = 0xFFFF;
    // The serial mode in which the first serial port receives DMX.
    static constexpr quint32 kSerialModeDmxInput = 4;
    // controllerDisplayName's typeStyle for no type text.
    static constexpr int kNoTypeText = 6;

    enum class Family { None, A, B, C, D, E };

    struct SerialPortSettings
    {
        quint8 enabled = 1;
        quint32 baudRate = 38400;
        quint8 dataBits = 8;
        quint8 stopBits = 1;
        quint32 parity = 0;
        friend bool operator==(const SerialPortSettings &, const SerialPortSettings &) = default;
    };

    struct InputSettings
    {
        quint8 inputType = 0;
        quint8 thresholdA = 0;
        quint8 thresholdB = 0;
        friend bool operator==(const InputSettings &, const InputSettings &) = default;
    };

    // One project replication's unit (value code 407, registered under
    // "Controller"): key 0 is the project itself.
    struct LX_ENGINE_EXPORT ReplicationEntry
    {
        static constexpr int kRecordTag = 407;
        QString serialNumber;
        quint16 vlanTag = 0;
        void save(OutStream &stream) const;
        void load(InStream &stream);
        friend bool operator==(const ReplicationEntry &, const ReplicationEntry &) = default;
    };
    using Replications = std::map<quint32, ReplicationEntry>;
    using Inputs = std::array<InputSettings, kInputCount>;
    using ExtraFlags = std::bitset<kExtraFlagCount>;

    // The settings of every family in one record; only the fields of the
    // current family are meaningful, stored and reachable through the typed
    // accessors. setType fills it with the new family's defaults.
    struct TypeSettings
    {
        quint8 dmxRefreshRate = 1;
        quint8 midiTimecodeBus = 0;
        quint16 heldTimeout = 0;    // ms
        quint16 repeatInterval = 0; // ms
        bool checkInputsAtStartup = false;
        bool inputsIndividually = false;
        bool network2IpAlias = false;
        quint32 network2Address = 0; // IPv4, host order
        quint32 network2SubnetMask = 0;
        bool network2Dhcp = false;
        qint32 proxyControllerId = -1;
        quint8 dmxInputSource = 0;
        quint16 dmxInputUniverse = kNoDmxInputUniverse;
        quint32 serialMode = 1;
        bool mirrorDmx1OnDmx2 = false;
        SerialPortSettings serialPort2{0, 38400, 8, 1, 0};
        qint32 dviPixelMatrixId = -1;
        bool dviEnabled = false;
        qint32 dviX = 0;
        qint32 dviY = 0;
        quint16 dviMultiplier = 1;
        quint8 dviResolution = 0;
        quint8 defaultVolume = 100; // percent
        bool scaleVideoInput = false;
        quint16 videoInputWidth = 1920;
        quint16 videoInputHeight = 1080;
        quint8 audioInputProcessing = 0;
        quint8 leftAudioTimecodeBus = 0;
        quint8 rightAudioTimecodeBus = 0;
        quint8 screenBrightness = 50;
        quint8 screenInactiveBrightness = 25;
        quint32 screenInactiveTimeout = 1;
        quint32 screenOffTimeout = 3;
        quint8 screenAutoBrightness = 1;
        quint8 screenWakeOnProximity = 1;
        bool hasDmxInterface = false;
        qint32 daliInterfaceId = -1;
        qint32 interfaceConfigurationId = -1;
        qint32 videoLayoutId = -1;
        friend bool operator==(const TypeSettings &, const TypeSettings &) = default;
    };

    Controller() = default;

    static Family familyOf(int type);

    // ---- Type and capacity ------------------------------------------------

    quint8 controllerType() const { return m_type; }
    // Changes the type and re-initialises the settings block, carrying over
    // the Network 2, input-timing and DMX-input settings the new type shares
    // with the old; sets the new type's capacity. No effect when unchanged.
    void setType(quint8 newType);
    bool canChangeTypeTo(quint8 newType) const;
    // Channels, a multiple of 512.
    quint32 capacity() const { return m_capacity; }
    // A type-1 controller set to 512 channels also mirrors DMX 1 on DMX 2.
    void setCapacity(quint32 channels);

    // ---- Identity and replications --------------------------------------

    const UserObjectId &userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId &id) { m_userObjectId = id; }
    quint32 number() const { return m_userObjectId.number(); }
    void setNumber(quint32 number) { m_userObjectId.setNumber(number); }
    const QString &name() const { return m_userObjectId.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_userObjectId.setName(name); }

    const Replications &replications() const { return m_replications; }
    // Empty when the entry is absent.
    QString serialNumber(quint32 key) const;
    // Creates the entry (VLAN tag 0) when absent.
    void setSerialNumber(quint32 key, const QString &serialNumber);
    std::map<quint32, QString> serialNumbers() const;
    // Every existing entry takes the serial number of its key in
    // `keyToSerial`, or an empty one; no entry is added or removed.
    void assignSerialNumbers(const std::map<quint32, QString> &keyToSerial);
    // Key 0 is never removed: its serial number is emptied instead.
    void removeReplication(quint32 key);
    // Leaves one empty entry, key 0.
    void resetReplications();
    // Types 1, 3, 7 and 10 only; 0 for other types and absent entries.
    quint16 vlanTag(quint32 key) const;
    void setVlanTag(quint32 key, quint16 tag);

    // ---- Plain settings (all types) ---------------------------------------

    quint32 resourceTypeMask() const { return m_resourceTypeMask; }
    void setResourceTypeMask(quint32 mask) { m_resourceTypeMask = mask; }
    // Index 0: the first serial port; any other index: serial port 2 of the
    // type-2 block.
    const SerialPortSettings &serialPortSettings(int index) const;
    // Serial port 2 only for type 2.
    void setSerialPortSettings(int index, const SerialPortSettings &settings);
    // Seconds since midnight (0 to 86399), or kTimeTriggersOff.
    quint32 timeTriggersAtStartup() const { return m_timeTriggersAtStartup; }
    void setTimeTriggersAtStartup(quint32 seconds) { m_timeTriggersAtStartup = seconds; }
    const Inputs &inputs() const { return m_inputs; }
    // Ignored unless i < 8 (type 7: i < 2).
    void setInputType(int i, quint8 inputType);
    void setInputThresholds(int i, quint8 thresholdA, quint8 thresholdB);
    bool artNetBroadcast() const { return m_artNetBroadcast; }
    void setArtNetBroadcast(bool on) { m_artNetBroadcast = on; }
    bool artPoll() const { return m_artPoll; }
    void setArtPoll(bool on) { m_artPoll = on; }
    bool artSync() const { return m_artSync; }
    void setArtSync(bool on) { m_artSync = on; }
    bool kinetSync() const { return m_kinetSync; }
    void setKinetSync(bool on) { m_kinetSync = on; }
    quint16 sacnSyncAddress() const { return m_sacnSyncAddress; }
    void setSacnSyncAddress(quint16 universe) { m_sacnSyncAddress = universe; }

    const ExtraFlags &extraFlags() const { return m_extraFlags; }
    // `index` below kExtraFlagCount; others are ignored.
    void setExtraFlag(int index, bool on);

    // The whole block, for copies and checks; typed accessors below.
    const TypeSettings &typeSettings() const { return m_settings; }

    // ---- Typed settings (neutral values for types without the field) ------

    quint8 dmxRefreshRate() const;
    void setDmxRefreshRate(quint8 rate);
    quint8 midiTimecodeBus() const;
    void setMidiTimecodeBus(quint8 bus);
    qint32 proxyControllerId() const;
    void setProxyControllerId(qint32 controllerId);
    quint32 serialMode() const;
    void setSerialMode(quint32 mode);
    quint8 dmxInputSource() const;
    void setDmxInputSource(quint8 source);
    quint16 dmxInputUniverse() const;
    void setDmxInputUniverse(quint16 universe);
    quint16 heldTimeout() const;
    void setHeldTimeout(quint16 ms);
    quint16 repeatInterval() const;
    void setRepeatInterval(quint16 ms);
    bool checkInputsAtStartup() const;
    void setCheckInputsAtStartup(bool on);
    bool inputsIndividually() const;
    void setInputsIndividually(bool on);
    bool network2IpAlias() const;
    void setNetwork2IpAlias(bool on);
    bool network2Dhcp() const;
    void setNetwork2Dhcp(bool on);
    quint32 network2Address() const;
    void setNetwork2Address(quint32 address);
    quint32 network2SubnetMask() const;
    void setNetwork2SubnetMask(quint32 mask);
    // Type 1: only while the capacity is 512 (the setter too).
    bool mirrorDmx1OnDmx2() const;
    void setMirrorDmx1OnDmx2(bool on);
    qint32 daliInterfaceId() const;
    void setDaliInterfaceId(qint32 interfaceId);
    qint32 interfaceConfigurationId() const;
    void setInterfaceConfigurationId(qint32 configurationId);
    bool hasInterfaceConfiguration() const { return interfaceConfigurationId() != -1; }
    bool hasDmxInterface() const;
    void setHasDmxInterface(bool fitted);
    quint8 screenBrightness() const;
    void setScreenBrightness(quint8 level);
    quint8 screenInactiveBrightness() const;
    void setScreenInactiveBrightness(quint8 level);
    quint32 screenInactiveTimeout() const;
    void setScreenInactiveTimeout(quint32 timeout);
    quint32 screenOffTimeout() const;
    void setScreenOffTimeout(quint32 timeout);
    bool screenAutoBrightness() const;
    void setScreenAutoBrightness(bool on);
    bool screenWakeOnProximity() const;
    void setScreenWakeOnProximity(bool on);
    bool hasDmxPort() const;
    qint32 dviPixelMatrixId() const;
    void setDviPixelMatrixId(qint32 pixelMatrixId);
    qint32 videoLayoutId() const;
    void setVideoLayoutId(qint32 layoutId);
    bool isDviEnabled() const;
    void setDviEnabled(bool on);
    qint32 dviX() const;
    void setDviX(qint32 x);
    qint32 dviY() const;
    void setDviY(qint32 y);
    quint8 dviResolution() const;
    void setDviResolution(quint8 resolution);
    quint16 dviMultiplier() const;
    void setDviMultiplier(quint16 multiplier);
    quint8 defaultVolume() const;
    void setDefaultVolume(quint8 percent);
    quint8 audioInputProcessing() const;
    void setAudioInputProcessing(quint8 on);
    quint8 leftAudioTimecodeBus() const;
    void setLeftAudioTimecodeBus(quint8 bus);
    quint8 rightAudioTimecodeBus() const;
    void setRightAudioTimecodeBus(quint8 bus);
    // Read without a type check; meaningful for type 2.
    bool scaleVideoInput() const { return m_settings.scaleVideoInput; }
    quint16 videoInputWidth() const { return m_settings.videoInputWidth; }
    quint16 videoInputHeight() const { return m_settings.videoInputHeight; }
    // Type 2 only.
    void setScaleVideoInput(bool on);
    void setVideoInputSize(quint16 width, quint16 height);

    // ---- Class functions --------------------------------------------------

    static int maxDaliInterfaces(int type, quint32 capacity);
    int maxDaliInterfaces() const { return maxDaliInterfaces(m_type, m_capacity); }
    static int maxRemoteDevices(int type);
    // Channels; 0 for types without a default.
    static quint32 defaultCapacity(int type);
    // Selectable capacities in universes of 512 channels; empty for types
    // without a choice. Built once, safely for concurrent first callers.
    static const QList<int> &capacityChoices(int type);
    static quint32 maxCapacity(int type);
    // How many extra flags may be set at `capacity` channels.
    static int extraFlagLimit(quint32 capacity);
    // Whether any controller of the database is of type 4 or 5.
    static bool projectHasVideoController(Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // The controller's name (or "Controller" and its user number, reporting
    // through `unnamedOut`), optionally prefixed by "number: ", and unless
    // `typeStyle` is kNoTypeText followed by " (" the type's model name in
    // brand `typeStyle` ")". Empty for -1 or a missing controller.
    static QString controllerDisplayName(Archive::ObjectId number, bool withNumber, int typeStyle,
                                         bool *unnamedOut = nullptr,
                                         Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // ---- Stored form ------------------------------------------------------

    // Reads the form of the stream's version. Throws std::runtime_error for a
    // stream error and for an extra-flag set larger than kExtraFlagCount
    // (a damaged file).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Family family() const { return familyOf(m_type); }
    ReplicationEntry &entry(quint32 key) { return m_replications[key]; }

    void loadFamilyA(InStream &stream, LegacyStreamedData *legacy, quint32 number);
    void loadFamilyB(InStream &stream);
    void loadFamilyC(InStream &stream, LegacyStreamedData *legacy, quint32 number);
    void loadFamilyD(InStream &stream, LegacyStreamedData *legacy, quint32 number);
    void loadFamilyE(InStream &stream);
    void loadTouchStationBlock(InStream &stream, LegacyStreamedData *legacy, quint32 number);
    void saveTypeBlock(OutStream &stream) const;
    // The old VLAN tag of replication entry 0, stored in some family blocks.
    void loadOldVlanTag(InStream &stream);

    quint8 m_type = 0;
    quint32 m_capacity = 512;
    UserObjectId m_userObjectId;
    Replications m_replications;
    quint32 m_resourceTypeMask = kDefaultResourceTypeMask;
    SerialPortSettings m_serialPort;
    quint32 m_timeTriggersAtStartup = kTimeTriggersOff;
    Inputs m_inputs{};
    TypeSettings m_settings;
    ExtraFlags m_extraFlags;
    bool m_artNetBroadcast = false;
    bool m_artPoll = false;
    bool m_artSync = false;
    bool m_kinetSync = false;
    quint16 m_sacnSyncAddress = 0;
};
