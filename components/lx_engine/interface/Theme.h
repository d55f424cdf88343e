#pragma once

// Names a theme by identifier and number, for the station family.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QUuid>

class LX_ENGINE_EXPORT Theme : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 461;

    const QUuid &themeId() const { return m_themeId; }
    quint32 themeNumber() const { return m_themeNumber; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QUuid m_themeId;
    quint32 m_themeNumber = 0;
};
