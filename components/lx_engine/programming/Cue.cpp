#include "components/lx_engine/programming/Cue.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Cue::kRecordTag, "Cue"};
} // namespace

Cue::Cue()
    : Cue(kNoNumber)
{
}

Cue::Cue(qint32 number)
    : m_number(number)
{
    m_look.setFadeTime(Look::kCueFadeTime);
}

void Cue::load(InStream &stream)
{
    stream.beginElement(Look::kTypeCode);
    m_look.load(stream);
    stream.endElement(Look::kTypeCode);

    if (stream.version() <= kInlineMacrosLastVersion) {
        // The early number is superseded by the one read last. The count is
        // 16-bit (at most 65535 pairs of six bytes), so the pairs are read
        // one by one without reserving for them.
        qint32 earlyNumber = 0;
        quint16 count = 0;
        stream >> earlyNumber >> count;
        m_number = earlyNumber;
        m_macros.clear();
        for (quint16 i = 0; i < count; ++i) {
            qint16 kind = 0;
            quint32 value = 0;
            stream >> kind >> value;
            m_macros.push_back(CueMacro::fromPacked32(kind, value));
        }
    } else {
        Archive::readValue(stream, m_macros);
    }

    stream >> m_number;
}

void Cue::save(OutStream &stream) const
{
    stream.beginElement(Look::kTypeCode, true);
    m_look.save(stream);
    stream.endElement(Look::kTypeCode);
    Archive::writeValue(stream, m_macros);
    stream << m_number;
}
