#pragma once

// A play action of a legacy playlist that starts a timeline; the system only
// keeps it.
//
// Stored form (every version): QString timelineName, int32 timelineId,
// uint32 timelineValue.
//
// Thread: a plain value of its playlist; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivPlayAction.h"

#include <QtCore/QString>

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT TimelinePlayAction : public PlayAction
{
public:
    static constexpr int kTypeCode = 361;

    const QString &timelineName() const { return m_timelineName; }
    // The timeline's number; -1 none.
    qint32 timelineId() const { return m_timelineId; }
    quint32 timelineValue() const { return m_timelineValue; }
    void setTimelineName(const QString &timelineName) { m_timelineName = timelineName; }
    void setTimelineId(qint32 timelineId) { m_timelineId = timelineId; }
    void setTimelineValue(quint32 timelineValue) { m_timelineValue = timelineValue; }

    quint8 actionKind() const override { return 4; }
    bool kindFlag() const override { return true; }
    void accept(PlayActionVisitor &visitor) const override;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    friend bool operator==(const TimelinePlayAction &a, const TimelinePlayAction &b)
    {
        return a.m_timelineName == b.m_timelineName
               && a.m_timelineId == b.m_timelineId
               && a.m_timelineValue == b.m_timelineValue;
    }

private:
    QString m_timelineName;
    qint32 m_timelineId = -1;
    quint32 m_timelineValue = 0;
};

} // namespace Yiv
