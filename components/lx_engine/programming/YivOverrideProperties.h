#pragma once

// Override properties of a project of the older format: a few numbers, a
// name, a uuid and a colour that the system only keeps.
//
// Placeholder: constructs with its factory defaults; the legacy-format model
// completes it. Until then its stored form is refused (load and save throw,
// see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT OverrideProperties : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 382;

    quint8 byteA() const { return m_byteA; }
    quint8 byteB() const { return m_byteB; }
    quint8 byteC() const { return m_byteC; }
    qint32 valueA() const { return m_valueA; }
    qint32 valueB() const { return m_valueB; }
    bool flagA() const { return m_flagA; }
    qint32 valueC() const { return m_valueC; }
    const QString &name() const { return m_name; }
    const QUuid &uuid() const { return m_uuid; }
    // ARGB; opaque black by default.
    quint32 colour() const { return m_colour; }
    quint8 byteD() const { return m_byteD; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_byteA = 3;
    quint8 m_byteB = 4;
    quint8 m_byteC = 10;
    qint32 m_valueA = 15;
    qint32 m_valueB = 18;
    bool m_flagA = true;
    qint32 m_valueC = -1;
    QString m_name;
    QUuid m_uuid;
    quint32 m_colour = 0xFF000000;
    quint8 m_byteD = 0;
};

} // namespace Yiv
