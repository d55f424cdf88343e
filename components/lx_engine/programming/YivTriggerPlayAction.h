#pragma once

// A play action of a legacy playlist that fires a trigger.
//
// Placeholder: constructs with its factory defaults; the legacy-format model
// completes it. Until then its stored form is refused (load and save throw,
// see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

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
    qint32 triggerId() const { return m_triggerId; }

    quint8 actionKind() const override { return 3; }
    bool kindFlag() const override { return true; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_triggerName;
    qint32 m_triggerId = -1;
};

} // namespace Yiv
