#include "components/lx_engine/playback/LiveVideoIn.h"

LiveVideoIn::LiveVideoIn() = default;

LiveVideoIn::~LiveVideoIn() = default;

LiveVideoIn &LiveVideoIn::instance()
{
    static LiveVideoIn s_instance;
    return s_instance;
}

void LiveVideoIn::writeTestPattern(quint16 width, quint16 height, quint32 format, quint32 kind, qint32 parameter)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_testPattern = TestPattern{width, height, format, kind, parameter};
}

std::optional<LiveVideoIn::TestPattern> LiveVideoIn::testPattern() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_testPattern;
}
