#pragma once

// A play action of a legacy playlist that starts a timeline.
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

class LX_ENGINE_EXPORT TimelinePlayAction : public PlayAction
{
public:
    static constexpr int kTypeCode = 361;

    const QString &timelineName() const { return m_timelineName; }
    qint32 timelineId() const { return m_timelineId; }
    quint32 timelineValue() const { return m_timelineValue; }

    quint8 actionKind() const override { return 4; }
    bool kindFlag() const override { return true; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_timelineName;
    qint32 m_timelineId = -1;
    quint32 m_timelineValue = 0;
};

} // namespace Yiv
