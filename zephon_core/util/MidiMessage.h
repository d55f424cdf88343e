#pragma once

// The MIDI message of the trigger system: matched against incoming MIDI by
// input triggers, sent by output actions, stored in the trigger data. Data
// bytes may be variable placeholders that the trigger runtime fills in or
// captures. Also builds and parses MIDI Show Control commands. A plain value;
// any thread.
//
// Status byte = 0x80 + 16 x kind + channel. A data byte with bit 7 set is a
// placeholder: bits 5-6 its type (00 "c", 01 "d", 10 "x"), bits 3-4 its width
// minus 1, bits 0-2 its variable number minus 1.
//
// Registered with the archive type registry as code 163 "MidiMessage", a value
// type without factory: owners write each message of a list inside an element
// of that code, and know the class they read.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/qglobal.h>

#include <cstddef>
#include <vector>

class InStream;
class OutStream;

class ZEPHON_CORE_EXPORT MidiMessage
{
public:
    static constexpr int kTypeCode = 163;
    static constexpr quint8 kNotSet = 255;     // kind of a message not yet set
    static constexpr quint8 kAnyChannel = 255; // channel of kinds 0-6 that matches any
    static constexpr quint8 kSystemKind = 7;
    // Longest data accepted from a stream.
    static constexpr quint32 kMaxStoredDataLength = 1u << 20;

    // 0 Note Off, 1 Note On, 2 Aftertouch, 3 Control Change, 4 Program Change,
    // 5 Channel Pressure, 6 Pitch Wheel, 7 system; 255 not set.
    quint8 kind() const { return m_kind; }
    void setKind(quint8 kind) { m_kind = kind; }
    // Kinds 0-6: the channel 0-15 or 255 for any. Kind 7: the status byte's low
    // four bits (0 system exclusive, 2 Song Position, 3 Song Select, ...).
    quint8 channel() const { return m_channel; }
    void setChannel(quint8 channel) { m_channel = channel; }

    // The bytes after the status byte, without the closing 0xF7 of a system
    // exclusive message.
    const std::vector<quint8> &data() const { return m_data; }
    // Copies `length` bytes from `bytes` (which may be null when length is 0).
    void setData(std::size_t length, const quint8 *bytes);

    bool hasPlaceholders() const;

    // Same kind; kind 7 needs the same channel, other kinds the same channel
    // unless either is 255; and the same data bytes.
    friend ZEPHON_CORE_EXPORT bool operator==(const MidiMessage &a, const MidiMessage &b);

    // kind, channel, then a "vector" element with the byte count and the bytes.
    void write(OutStream &stream) const;
    // Reads the form of write(). Throws std::runtime_error "MIDI message data
    // too long" above kMaxStoredDataLength, and the stream's errors when it
    // ends early; memory grows with the bytes actually read.
    void read(InStream &stream);

private:
    quint8 m_kind = kNotSet;
    quint8 m_channel = 0;
    std::vector<quint8> m_data;
};

// The cue number or cue list of a MIDI Show Control command.
struct MscCue
{
    static constexpr qint32 kVariable = -1;

    // Integer part in the upper 16 bits, fraction in ten-thousandths in the
    // lower 16 bits; kVariable when a placeholder stands in its place.
    qint32 value = 0;
    quint8 type = 0;     // placeholder type bits: 0x00, 0x20 or 0x40
    quint8 width = 1;    // 1-4
    quint8 variable = 0; // variable number minus 1, 0-7
};

// MIDI Show Control command numbers that carry cue fields.
namespace Msc {
inline constexpr quint8 kGo = 1;
inline constexpr quint8 kStop = 2;
inline constexpr quint8 kResume = 3;
inline constexpr quint8 kGoOff = 11;
} // namespace Msc

// Makes `message` the system-exclusive MIDI Show Control command
// 7F dev 02 format command cue [00 list]: the cue list only for GO. A cue of
// value -1 is one placeholder byte (type and variable; the width is not
// carried), otherwise the text of formatCueNumber.
ZEPHON_CORE_EXPORT void buildMscCommand(MidiMessage &message, quint8 deviceId,
                                        quint8 commandFormat, quint8 command, const MscCue &cue,
                                        const MscCue &cueList);

// Reads a command built as above. False when the data holds fewer than five
// bytes, does not start 7F dev 02, or the command is not GO, STOP, RESUME or
// GO_OFF (the device, format and command outputs are set by then). The first
// field goes to `cue`, the second to `cueList`; a missing field leaves its
// output untouched. Digits after the fourth of a fraction are ignored.
ZEPHON_CORE_EXPORT bool parseMscCommand(const MidiMessage &message, quint8 &deviceId,
                                        quint8 &commandFormat, quint8 &command, MscCue &cue,
                                        MscCue &cueList);

// Writes the text of a cue number ("5", "5.5", "1.05") into [buffer, bufferEnd),
// cut at bufferEnd and without a terminating zero; returns the length of the
// whole text.
ZEPHON_CORE_EXPORT int formatCueNumber(char *buffer, char *bufferEnd, qint32 value);
