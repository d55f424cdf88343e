#pragma once

// One font file made available to touch panels (array 39): its family, its
// project-unique serial, the slot under which an interface refers to it
// (0 is the interface's normal font) and the file, by project resource id
// and path.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

class LX_ENGINE_EXPORT InterfaceFont : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 295;
    static constexpr Archive::ArrayId kArrayId = 39;

    const QString &family() const { return m_family; }
    quint32 serial() const { return m_serial; }
    int slot() const { return m_slot; }
    const QUuid &resourceId() const { return m_resourceId; }
    const QString &filePath() const { return m_filePath; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_family;
    quint32 m_serial = 0;
    int m_slot = 0; // stored as one byte
    QUuid m_resourceId;
    QString m_filePath;
};
