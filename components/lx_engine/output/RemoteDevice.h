#pragma once

// A unit hanging off one controller that extends its inputs and outputs
// (array 20): remote I/O units, button stations and interfaces, the audio
// input unit, DALI gateways, DMX nodes, touch panels and touch stations. The
// controller addresses it by its key (type and number); units numbered above
// their number wheel are bound to the physical unit by serial number, one per
// project replication (0 is the project itself).
//
// The settings depend on the type and are held as one group per type family.
// Every typed accessor is guarded: a getter on a type without the field gives
// 0 (-1 for the DALI interface numbers, the panel object and the interface
// configuration), a setter does nothing. Indexed accessors treat an index
// outside the type's count the same way, so nothing is ever written past an
// array.
//
// baudRate, portMode and interfaceConfiguration are ordinary numbers here;
// their stored u32 holds the value with its four bytes reversed (a baud rate
// of 38400 is stored as 9830400), the form existing files hold.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/NodeKey.h"
#include "components/lx_engine/output/RDKey.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <array>
#include <map>
#include <variant>
#include <vector>

class LX_ENGINE_EXPORT RemoteDevice : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 166;
    static constexpr Archive::ArrayId kArrayId = 20;
    static constexpr qint32 kNone = -1;

    // Key {255, 0} and no settings: what the registry's factory makes for a
    // load to fill.
    RemoteDevice() = default;
    // The key's type chooses the settings group and its defaults; controller
    // -1, empty name and serial map.
    explicit RemoteDevice(RDKey key);

    const RDKey &key() const { return m_key; }
    quint8 type() const { return m_key.type; }
    quint8 number() const { return m_key.number; }
    // Replaces the number only. A caller moving the number from above
    // maxWheelNumber into the wheel range also calls clearSerialNumbers.
    void setNumber(quint8 number) { m_key.number = number; }
    // Changes the type only when both the current and the new type are touch
    // stations (116 to 118); the number and every setting are kept.
    void setTouchType(quint8 type);

    // Object number of the owning Controller (array 19); -1 none.
    qint32 controller() const { return m_controller; }
    void setController(qint32 controller) { m_controller = controller; }

    const QString &name() const { return m_name; }
    // Line feeds become spaces.
    void setName(const QString &name);

    // ---- Serial numbers, by project replication ----------------------------
    const std::map<quint32, QString> &serialNumbers() const { return m_serialNumbers; }
    // An empty text when the replication has no entry.
    QString serialNumber(quint32 replication) const;
    void setSerialNumber(const QString &serial, quint32 replication);
    // Replication 0 keeps its entry with an empty text; others lose theirs.
    void removeSerialNumber(quint32 replication);
    // The map becomes {0: empty text}.
    void clearSerialNumbers();
    // The own-type node key of the physical unit of `replication`.
    NodeKey nodeKey(quint32 replication) const;
    // One key per entry of the map, in replication order.
    std::vector<NodeKey> nodeKeys() const;

    // ---- Type predicates -----------------------------------------------------
    bool isTouchDevice() const;
    bool isDmxNode() const;
    // touchScreenSize of the type; a null size for types without a screen.
    QSize screenSize() const;

    // ---- Remote I/O units (101, 102, 103, 119) -----------------------------
    quint8 serialMode() const;
    void setSerialMode(quint8 value);
    quint8 dataBits() const;
    void setDataBits(quint8 value);
    quint8 stopBits() const;
    void setStopBits(quint8 value);
    quint8 parity() const;
    void setParity(quint8 value);
    quint32 baudRate() const;
    void setBaudRate(quint32 value);
    // Indexes 0 to deviceInputCount - 1 are the inputs, the following ones
    // the outputs. 0 = analog, 1 = digital, 2 = contact closure for inputs.
    quint8 ioType(int index) const;
    void setIoType(int index, quint8 value);
    // By input index.
    quint8 lowThreshold(int input) const;
    void setLowThreshold(int input, quint8 value);
    quint8 highThreshold(int input) const;
    void setHighThreshold(int input, quint8 value);
    // True for index < 8 on 101 and 119, index < 4 on 102.
    bool isInput(int index) const;
    bool checkStateAtStartup() const;
    void setCheckStateAtStartup(bool value);
    // The panel shows the negation as "Maintain state on device loss".
    bool dropStateOnLoss() const;
    void setDropStateOnLoss(bool value);
    bool inputsIndividually() const;
    void setInputsIndividually(bool value);
    bool outputsIndividually() const;
    void setOutputsIndividually(bool value);

    // ---- Held inputs (101 to 104, 107, 119) --------------------------------
    quint16 heldTimeout() const;
    void setHeldTimeout(quint16 value);
    quint16 repeatInterval() const;
    void setRepeatInterval(quint16 value);

    // ---- Button station (104, 8 buttons) and interface (107, 16) ----------
    quint8 backgroundIntensity() const;
    void setBackgroundIntensity(quint8 value);
    quint8 buttonEffect(int button) const;
    void setButtonEffect(int button, quint8 value);
    quint8 buttonIntensity(int button) const;
    void setButtonIntensity(int button, quint8 value);

    // ---- Audio input unit (105) ----------------------------------------------
    // 0 none, 1 audio, 2 timecode.
    quint8 mode() const;
    void setMode(quint8 value);
    // Frequency bands in audio mode, the input channel in timecode mode.
    quint8 bandsOrChannel() const;
    void setBandsOrChannel(quint8 value);
    // 255 automatic.
    quint8 gain() const;
    void setGain(quint8 value);
    quint8 peakDecay() const;
    void setPeakDecay(quint8 value);
    quint8 initiallyEnabled() const;
    void setInitiallyEnabled(quint8 value);
    // 100 + timecode bus index; 0 not routed.
    quint8 midiTimecodeBus() const;
    void setMidiTimecodeBus(quint8 value);
    // Audio mode: 200 + audio bus index; timecode mode: 100 + timecode bus
    // index; 0 not routed.
    quint8 bus() const;
    void setBus(quint8 value);

    // ---- DALI gateways (106 index 0, 115 indexes 0 to 3) -------------------
    // Object numbers of DaliInterface objects (array 12); -1 none.
    qint32 daliInterface(int index) const;
    void setDaliInterface(int index, qint32 interfaceNumber);
    bool usesDaliInterface(qint32 interfaceNumber) const;

    // ---- DMX nodes (109, 110, 114) -------------------------------------------
    quint8 protocol() const;
    void setProtocol(quint8 value);
    quint8 sdiDeviceType() const;
    void setSdiDeviceType(quint8 value);
    quint8 holdLastLook() const;
    void setHoldLastLook(quint8 value);
    // False for a port not below deviceDmxPortCount; otherwise bit `port`
    // when portsIndividually is set, bit 0 when it is not.
    bool portMode(int port) const;
    // Sets or clears bit `port`; ports not below the port count are ignored.
    void setPortMode(int port, bool on);
    bool portsIndividually() const;
    void setPortsIndividually(bool value);

    // ---- Touch panels (111, 112, 113) ----------------------------------------
    qint32 panelObject() const;
    void setPanelObject(qint32 value);

    // ---- Touch stations (116, 117, 118) --------------------------------------
    // Object number of the interface configuration shown; -1 none.
    qint32 interfaceConfiguration() const;
    void setInterfaceConfiguration(qint32 value);
    bool hasInterfaceConfiguration() const;
    quint8 brightness() const;
    void setBrightness(quint8 value);
    quint8 inactiveBrightness() const;
    void setInactiveBrightness(quint8 value);
    quint32 inactiveTimeout() const;
    void setInactiveTimeout(quint32 value);
    // 0 never.
    quint32 offTimeout() const;
    void setOffTimeout(quint32 value);
    bool autoBrightness() const;
    void setAutoBrightness(bool value);
    bool wakeOnProximity() const;
    void setWakeOnProximity(bool value);

    // Reads every older form; the counts of inputs, outputs and buttons come
    // from the type, and a type without settings reads none. Stream errors
    // are thrown (std::runtime_error) and abandon the load.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    struct Input
    {
        quint8 ioType = 2;
        quint8 lowThreshold = 0;
        quint8 highThreshold = 50;
    };
    struct RemoteIo
    {
        quint8 serialMode = 1;
        quint8 dataBits = 8;
        quint8 stopBits = 1;
        quint8 parity = 0;
        quint32 baudRate = 38400;
        std::array<Input, 8> inputs{};
        std::array<quint8, 8> outputs{1, 1, 1, 1, 1, 1, 1, 1};
        quint16 heldTimeout = 0;
        quint16 repeatInterval = 0;
        bool checkStateAtStartup = false;
        bool dropStateOnLoss = false;
        bool inputsIndividually = false;
        bool outputsIndividually = false;
    };
    struct Button
    {
        quint8 effect = 0;
        quint8 intensity = 255;
    };
    struct Buttons
    {
        quint8 backgroundIntensity = 0;
        quint16 heldTimeout = 500;
        quint16 repeatInterval = 200;
        std::array<Button, 16> buttons{};
    };
    struct AudioInput
    {
        quint8 mode = 1;
        quint8 bandsOrChannel = 5;
        quint8 gain = 255;
        quint8 peakDecay = 5;
        quint8 initiallyEnabled = 1;
        quint8 midiTimecodeBus = 0;
        quint8 bus = 0;
    };
    struct DaliGateway
    {
        std::array<qint32, 4> daliInterfaces{kNone, kNone, kNone, kNone};
    };
    struct DmxNode
    {
        quint8 protocol = 0;
        quint8 sdiDeviceType = 0;
        quint8 holdLastLook = 0;
        quint32 portMode = 0;
        bool portsIndividually = false;
    };
    struct TouchPanel
    {
        qint32 panelObject = kNone;
    };
    struct TouchStation
    {
        qint32 interfaceConfiguration = kNone;
        quint8 brightness = 50;
        quint8 inactiveBrightness = 25;
        quint32 inactiveTimeout = 1;
        quint32 offTimeout = 3;
        bool autoBrightness = true;
        bool wakeOnProximity = true;
    };
    using Settings =
        std::variant<std::monostate, RemoteIo, Buttons, AudioInput, DaliGateway, DmxNode, TouchPanel, TouchStation>;

    // The settings group of `type` with its construction defaults.
    static Settings defaultSettings(int type);

    template <class Group>
    const Group *group() const
    {
        return std::get_if<Group>(&m_settings);
    }
    template <class Group>
    Group *group()
    {
        return std::get_if<Group>(&m_settings);
    }

    void loadRemoteIo(InStream &stream, RemoteIo &io);
    void saveRemoteIo(OutStream &stream, const RemoteIo &io) const;
    static void loadAudioInput(InStream &stream, AudioInput &audio);
    static void saveAudioInput(OutStream &stream, const AudioInput &audio);

    RDKey m_key;
    qint32 m_controller = kNone;
    QString m_name;
    std::map<quint32, QString> m_serialNumbers;
    Settings m_settings;
};
