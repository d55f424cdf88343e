#pragma once

// A play action of a legacy playlist that fires a trigger; the system only
// keeps it.
//
// Stored form (every version): QString triggerName, int32 triggerId.
//
// Thread: a plain value of its playlist; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivPlayAction.h"

#include <QtCore/QString>

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT TriggerPlayAction : public PlayAction
{
public:
    static constexpr int kTypeCode = 360;

    const QString &triggerName() const { return m_triggerName; }
    // The trigger's number; -1 none.
    qint32 triggerId() const { return m_triggerId; }
    void setTriggerName(const QString &triggerName) { m_triggerName = triggerName; }
    void setTriggerId(qint32 triggerId) { m_triggerId = triggerId; }

    quint8 actionKind() const override { return 3; }
    bool kindFlag() const override { return true; }
    void accept(PlayActionVisitor &visitor) const override;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    friend bool operator==(const TriggerPlayAction &a, const TriggerPlayAction &b)
    {
        return a.m_triggerName == b.m_triggerName && a.m_triggerId == b.m_triggerId;
    }

private:
    QString m_triggerName;
    qint32 m_triggerId = -1;
};

} // namespace Yiv
