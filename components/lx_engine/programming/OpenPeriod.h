#pragma once

// One open period of an opening-times tag set: from a day and time to a day
// and time, with a value.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QTime>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT OpenPeriod
{
public:
    static constexpr int kRecordTag = 513;

    quint8 startDay() const { return m_startDay; }
    const QTime &startTime() const { return m_startTime; }
    quint8 endDay() const { return m_endDay; }
    const QTime &endTime() const { return m_endTime; }
    qint32 value() const { return m_value; }

    // The fields inside the element; both refuse until the stored form is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const OpenPeriod &, const OpenPeriod &) = default;

private:
    quint8 m_startDay = 0;
    QTime m_startTime;
    quint8 m_endDay = 0;
    QTime m_endTime;
    qint32 m_value = -1;
};
