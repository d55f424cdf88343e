#pragma once

// A media resource of a project of the older format: a media reference, a
// name, a uuid and numbers that the system only keeps.
//
// Stored form (every version): element 376 holding the media reference;
// int32 valueA, int32 valueB, int32 valueC, QUuid uuid, int32 valueD,
// QString name.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivMediaReference.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT MediaResource : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 377;

    const MediaReference &reference() const { return m_reference; }
    qint32 valueA() const { return m_valueA; }
    qint32 valueB() const { return m_valueB; }
    qint32 valueC() const { return m_valueC; }
    const QUuid &uuid() const { return m_uuid; }
    qint32 valueD() const { return m_valueD; }
    const QString &name() const { return m_name; }

    void setReference(const MediaReference &reference) { m_reference = reference; }
    void setValueA(qint32 value) { m_valueA = value; }
    void setValueB(qint32 value) { m_valueB = value; }
    void setValueC(qint32 value) { m_valueC = value; }
    void setUuid(const QUuid &uuid) { m_uuid = uuid; }
    void setValueD(qint32 value) { m_valueD = value; }
    void setName(const QString &name) { m_name = name; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    MediaReference m_reference;
    qint32 m_valueA = -1;
    qint32 m_valueB = 254;
    qint32 m_valueC = 0;
    QUuid m_uuid;
    qint32 m_valueD = 0;
    QString m_name;
};

} // namespace Yiv
