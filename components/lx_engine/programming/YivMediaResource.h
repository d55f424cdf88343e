#pragma once

// A media resource of a project of the older format: a media reference, a
// name, a uuid and numbers that the system only keeps.
//
// Placeholder: constructs with its factory defaults; the legacy-format model
// completes it. Until then its stored form is refused (load and save throw,
// see UnbuiltStoredForm.h).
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
