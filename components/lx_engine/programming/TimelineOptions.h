#pragma once

// The playback options of a timeline.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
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

    // The fields inside the owner's element; both refuse until the record
    // is built.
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
