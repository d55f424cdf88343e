#pragma once

// One font file made available to touch panels (array 39): its family, its
// project-unique serial, the slot under which an interface refers to it
// (0 is the interface's normal font) and the file, by project resource id
// and path.
//
// Stored form: QString family; quint32 serial; quint8 slot (read only from
// format version 120; older streams leave 0); QUuid resource id; QString
// file path.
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
    void setFamily(const QString &family) { m_family = family; }
    quint32 serial() const { return m_serial; }
    void setSerial(quint32 serial) { m_serial = serial; }
    int slot() const { return m_slot; }
    // Slots are stored as one byte: 0 to 255.
    void setSlot(int slot) { m_slot = slot; }
    const QUuid &resourceId() const { return m_resourceId; }
    void setResourceId(const QUuid &id) { m_resourceId = id; }
    const QString &filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }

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
