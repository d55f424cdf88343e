#pragma once

// A panorama of a project of the older format: a numbered, named canvas with
// a size, a colour and settings that the system only keeps.
//
// Placeholder: constructs with its factory defaults; the legacy-format model
// completes it. Until then its stored form is refused (load and save throw,
// see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT Panorama : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 351;

    const UserObjectId &identity() const { return m_identity; }
    const QSize &size() const { return m_size; }
    qint32 valueA() const { return m_valueA; }
    const QUuid &uuid() const { return m_uuid; }
    const QString &text() const { return m_text; }
    quint8 modeA() const { return m_modeA; }
    bool flagA() const { return m_flagA; }
    // ARGB.
    quint32 colour() const { return m_colour; }
    // Never 0 after a load.
    qint32 valueB() const { return m_valueB; }
    qint32 valueC() const { return m_valueC; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    QSize m_size = QSize(1920, 1080);
    qint32 m_valueA = -1;
    QUuid m_uuid;
    QString m_text;
    quint8 m_modeA = 0;
    bool m_flagA = true;
    quint32 m_colour = 0xFFA0A0A4;
    qint32 m_valueB = 24;
    qint32 m_valueC = 4;
};

} // namespace Yiv
