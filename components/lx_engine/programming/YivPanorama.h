#pragma once

// A panorama of a project of the older format: a numbered, named canvas with
// a size, a colour and settings that the system only keeps.
//
// Stored form (save writes the newest):
//   identity   element UserObjectId (441) from version 300; before, bare
//              QString name then int32 number (the reverse of the playlist's
//              bare order)
//   QSize size, int32 valueA, QUuid uuid, QString text, int8 modeA,
//   bool flagA, int32 colour, int32 valueB, int32 valueC
// A stored valueB of 0 loads as 1.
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

    // First format version with the identity element.
    static constexpr quint16 kIdentityElementVersion = 300;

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

    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    void setSize(const QSize &size) { m_size = size; }
    void setValueA(qint32 value) { m_valueA = value; }
    void setUuid(const QUuid &uuid) { m_uuid = uuid; }
    void setText(const QString &text) { m_text = text; }
    void setModeA(quint8 mode) { m_modeA = mode; }
    void setFlagA(bool flag) { m_flagA = flag; }
    void setColour(quint32 argb) { m_colour = argb; }
    void setValueB(qint32 value) { m_valueB = value; }
    void setValueC(qint32 value) { m_valueC = value; }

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
