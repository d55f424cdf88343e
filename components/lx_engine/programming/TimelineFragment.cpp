#include "components/lx_engine/programming/TimelineFragment.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TimelineFragment::kRecordTag, "TimelineFragment"};

// Streams before this version may hold a negative start, read as 0.
constexpr quint16 kSignedStartVersion = 201;

// The fade of `steps` steps that fit into `duration`: shortened to
// duration / steps when the steps do not fit.
void fitStepFade(qint32 &fade, qint64 duration, qint64 steps)
{
    if (steps <= 0)
        return;
    duration = std::max<qint64>(duration, 0);
    if (duration < steps * qint64(fade))
        fade = qint32(duration / steps);
}

// The number of steps a chase walks through its n colours: a bounce goes
// there and back (2n - 2).
qint64 chaseSteps(std::size_t colours, quint8 direction)
{
    const qint64 n = qint64(colours);
    constexpr quint8 kBounce = 2;
    return direction == kBounce && n > 1 ? 2 * n - 2 : n;
}
} // namespace

TimelineFragment::TimelineFragment(const TimelineEl &content, qint32 frameArray, qint32 start, qint32 end,
                                   qint32 fadeTime, qint32 releaseTime)
    : m_startTime(start),
      m_endTime(end),
      m_fadeTime(fadeTime),
      m_releaseTime(releaseTime),
      m_content(content),
      m_frameArray(frameArray),
      m_buildValue(kDefaultBuildValue)
{
}

std::unique_ptr<sortvector_el> TimelineFragment::clone() const
{
    return std::make_unique<TimelineFragment>(*this);
}

void TimelineFragment::moveTo(qint32 start)
{
    // Modular 32-bit arithmetic: the caller keeps times within the timeline.
    m_endTime = qint32(quint32(m_endTime) + (quint32(start) - quint32(m_startTime)));
    m_startTime = start;
}

void TimelineFragment::setEnd(qint32 end)
{
    m_endTime = end;
    const qint64 duration = qint64(end) - qint64(m_startTime);
    PresetVariant &preset = m_content.preset;
    if (auto *random = preset.parametersAs<RandomPayload>())
        fitStepFade(random->fade, duration, random->steps);
    else if (auto *chase = preset.parametersAs<ChasePayload>())
        fitStepFade(chase->fade, duration, chaseSteps(chase->colours.size(), chase->direction));
    else if (auto *chase2D = preset.parametersAs<Chase2DPayload>())
        fitStepFade(chase2D->fade, duration, chaseSteps(chase2D->colours.size(), chase2D->direction));
}

bool TimelineFragment::setContent(const TimelineEl &content, qint32 frameArray)
{
    bool stale = false;
    const qint32 newType = content.preset.type();
    if (newType == m_content.preset.type()) {
        stale = m_frameArray != -1 && m_content.differsForBuild(content);
    } else if (newType != PresetVariant::None) {
        m_frameArray = frameArray;
        stale = frameArray != -1;
    }
    m_content = content;
    return stale;
}

bool TimelineFragment::sharesTargets(const TimelineFragment &other) const
{
    const auto &mine = m_content.linkedRows;
    const auto &theirs = other.m_content.linkedRows;
    auto a = mine.begin();
    auto b = theirs.begin();
    while (a != mine.end() && b != theirs.end()) {
        if (*a < *b)
            ++a;
        else if (*b < *a)
            ++b;
        else
            return true;
    }
    return false;
}

void TimelineFragment::load(InStream &stream)
{
    quint32 start = 0;
    quint32 end = 0;
    quint32 fade = 0;
    quint32 release = 0;
    stream >> start >> end >> fade >> release;
    m_startTime = qint32(start);
    if (stream.version() < kSignedStartVersion && m_startTime < 0)
        m_startTime = 0;
    m_endTime = qint32(end);
    m_fadeTime = qint32(fade);
    m_releaseTime = qint32(release);
    m_content = TimelineEl();
    Archive::readValue(stream, m_content);
    stream >> m_frameArray >> m_buildValue;
}

void TimelineFragment::save(OutStream &stream) const
{
    stream << quint32(m_startTime) << quint32(m_endTime) << quint32(m_fadeTime) << quint32(m_releaseTime);
    Archive::writeValue(stream, m_content);
    stream << m_frameArray << m_buildValue;
}

bool operator==(const TimelineFragment &a, const TimelineFragment &b)
{
    return a.m_startTime == b.m_startTime && a.m_endTime == b.m_endTime && a.m_fadeTime == b.m_fadeTime
        && a.m_releaseTime == b.m_releaseTime && a.m_content == b.m_content && a.m_frameArray == b.m_frameArray
        && a.m_buildValue == b.m_buildValue;
}
