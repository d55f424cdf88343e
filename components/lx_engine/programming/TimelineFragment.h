#pragma once

// One element of a timeline: its times and what it plays. Times are
// milliseconds; 0x7FFFFFFF means unset.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). Its content (a TimelineEl, record 193)
// joins with the model.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TimelineFragment
{
public:
    static constexpr int kRecordTag = 196;

    qint32 startTime() const { return m_startTime; }
    qint32 endTime() const { return m_endTime; }
    qint32 fadeTime() const { return m_fadeTime; }
    qint32 releaseTime() const { return m_releaseTime; }
    // Object number of the element's frame array (array 9); -1 none.
    qint32 frameArray() const { return m_frameArray; }
    qint32 buildValue() const { return m_buildValue; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TimelineFragment &, const TimelineFragment &) = default;

private:
    qint32 m_startTime = 0x7FFFFFFF;
    qint32 m_endTime = 0x7FFFFFFF;
    qint32 m_fadeTime = 0x7FFFFFFF;
    qint32 m_releaseTime = 0x7FFFFFFF;
    qint32 m_frameArray = -1;
    qint32 m_buildValue = 30;
};
