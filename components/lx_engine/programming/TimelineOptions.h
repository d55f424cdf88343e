#pragma once

// The playback options of a timeline (value code 175): option bits, priority,
// audio following, tempo and time signature, the clock source and its offset.
// Option bits: 0x02 holding at end, 0x04 looping, 0x08 auto release at end,
// 0x10 timecode release in real time, 0x20 end tracking, 0x40 music enabled;
// other bits are kept and stored unchanged. optionWord is kept and stored.
//
// Stored form (inside element 175): int32 optionFlags; uint16 priority (held
// signed); uint32 optionWord; int16 audioBand; int16 audioChannel; bool
// audioPeak; int16 tempo, int8 beatsPerBar, int8 beatUnit (from version 529;
// older: 120, 4, 4); versions 529 to 535 only: a bool that is dropped; int32
// timeSource (the byte widened; the low byte is kept); uint32 timeOffset.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TimelineOptions
{
public:
    static constexpr int kRecordTag = 175;

    qint32 optionFlags() const { return m_optionFlags; }
    qint16 priority() const { return m_priority; }
    quint32 optionWord() const { return m_optionWord; }
    qint16 audioBand() const { return m_audioBand; }
    // 0 left, 1 right, 2 combined.
    qint16 audioChannel() const { return m_audioChannel; }
    bool isAudioPeak() const { return m_isAudioPeak; }
    // Beats per minute.
    qint16 tempo() const { return m_tempo; }
    qint8 beatsPerBar() const { return m_beatsPerBar; }
    qint8 beatUnit() const { return m_beatUnit; }
    // 0 internal; 1 real time; 100-111 timecode buses; 200-203 audio inputs.
    quint8 timeSource() const { return m_timeSource; }
    // Units of 10 ms.
    quint32 timeOffset() const { return m_timeOffset; }

    void setOptionFlags(qint32 flags) { m_optionFlags = flags; }
    // -10 low, -5 below normal, 0 normal, 5 above normal, 10 high.
    void setPriority(qint16 priority) { m_priority = priority; }
    void setOptionWord(quint32 word) { m_optionWord = word; }
    void setAudioBand(qint16 band) { m_audioBand = band; }
    void setAudioChannel(qint16 channel) { m_audioChannel = channel; }
    void setAudioPeak(bool peak) { m_isAudioPeak = peak; }
    void setTempo(qint16 tempo) { m_tempo = tempo; }
    void setBeatsPerBar(qint8 beats) { m_beatsPerBar = beats; }
    void setBeatUnit(qint8 unit) { m_beatUnit = unit; }
    void setTimeSource(quint8 source) { m_timeSource = source; }
    void setTimeOffset(quint32 offset) { m_timeOffset = offset; }

    // The fields inside the owner's element, at the stream's version; the
    // stream's errors pass on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TimelineOptions &, const TimelineOptions &) = default;

private:
    qint32 m_optionFlags = 0;
    qint16 m_priority = 0;
    quint32 m_optionWord = 200;
    qint16 m_audioBand = 0;
    qint16 m_audioChannel = 2;
    bool m_isAudioPeak = false;
    qint16 m_tempo = 120;
    qint8 m_beatsPerBar = 4;
    qint8 m_beatUnit = 4;
    quint8 m_timeSource = 0;
    quint32 m_timeOffset = 0;
};
