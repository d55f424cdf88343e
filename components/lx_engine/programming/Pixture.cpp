#include "components/lx_engine/programming/Pixture.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Pixture::kRecordTag, "Pixture"};

constexpr quint16 kNumberVersion = 68;
constexpr quint16 kMaxIntensityVersion = 198;
constexpr quint16 kFloatRotationVersion = 300;
} // namespace

void Pixture::setNumber(quint32 number)
{
    m_numberAndMaxIntensity = (m_numberAndMaxIntensity & ~kNumberMask) | (number & kNumberMask);
}

void Pixture::setMaxIntensity(quint8 value)
{
    m_numberAndMaxIntensity = (m_numberAndMaxIntensity & kNumberMask) | (quint32(value) << 24);
}

int Pixture::maxIntensityPercent() const
{
    return (maxIntensity() * 100 + 127) / 255;
}

void Pixture::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kNumberVersion) {
        qint32 number = 0;
        stream >> number;
        setNumber(quint32(number));
    }
    if (version >= kMaxIntensityVersion) {
        qint16 intensity = 0;
        stream >> intensity;
        setMaxIntensity(quint8(intensity & 0xFF));
    }
    quint32 x = 0;
    quint32 y = 0;
    stream >> x >> y;
    m_x = qint32(x);
    m_y = qint32(y);
    if (version >= kFloatRotationVersion) {
        stream >> m_rotation;
    } else {
        qint16 degrees = 0;
        stream >> degrees;
        m_rotation = float(degrees);
    }
    stream >> m_fixtureModel;
}

void Pixture::save(OutStream &stream) const
{
    stream << qint32(number()) << qint16(maxIntensity()) << quint32(m_x) << quint32(m_y) << m_rotation
           << m_fixtureModel;
}
