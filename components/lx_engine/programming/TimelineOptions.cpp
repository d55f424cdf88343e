#include "components/lx_engine/programming/TimelineOptions.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TimelineOptions::kRecordTag, "TimelineOptions"};

constexpr quint16 kTimeSignatureVersion = 529; // tempo and time signature from here on
constexpr quint16 kNoExtraBoolVersion = 536;   // a dropped bool follows them before this
} // namespace

void TimelineOptions::load(InStream &stream)
{
    const quint16 version = stream.version();
    quint16 priority = 0;
    stream >> m_optionFlags >> priority >> m_optionWord >> m_audioBand >> m_audioChannel >> m_isAudioPeak;
    m_priority = qint16(priority);
    m_tempo = 120;
    m_beatsPerBar = 4;
    m_beatUnit = 4;
    if (version >= kTimeSignatureVersion) {
        stream >> m_tempo >> m_beatsPerBar >> m_beatUnit;
        if (version < kNoExtraBoolVersion) {
            bool dropped = false;
            stream >> dropped;
        }
    }
    qint32 source = 0;
    stream >> source >> m_timeOffset;
    m_timeSource = quint8(source);
}

void TimelineOptions::save(OutStream &stream) const
{
    stream << m_optionFlags << quint16(m_priority) << m_optionWord << m_audioBand << m_audioChannel << m_isAudioPeak
           << m_tempo << m_beatsPerBar << m_beatUnit << qint32(m_timeSource) << m_timeOffset;
}
