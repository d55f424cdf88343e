#pragma once

// Override properties of a project of the older format: a few numbers, a
// name, a uuid and a colour that the system only keeps.
//
// Stored form (save writes every field in this order):
//   int8 byteA, int8 byteB, int8 byteC (from version 170)
//   int32 valueA, int32 valueB, bool flagA
//   from 171   int32 valueC, QUuid uuid, QString name
//   from 196   int32 colour
//   from 187   int8 byteD
// A field an older stream lacks takes its default. Note that byteD follows
// the colour although it is the older of the two.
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

    static constexpr quint16 kByteCVersion = 170;
    static constexpr quint16 kNameVersion = 171;
    static constexpr quint16 kByteDVersion = 187;
    static constexpr quint16 kColourVersion = 196;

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

    void setBytes(quint8 a, quint8 b, quint8 c)
    {
        m_byteA = a;
        m_byteB = b;
        m_byteC = c;
    }
    void setValueA(qint32 value) { m_valueA = value; }
    void setValueB(qint32 value) { m_valueB = value; }
    void setFlagA(bool flag) { m_flagA = flag; }
    void setValueC(qint32 value) { m_valueC = value; }
    void setName(const QString &name) { m_name = name; }
    void setUuid(const QUuid &uuid) { m_uuid = uuid; }
    void setColour(quint32 argb) { m_colour = argb; }
    void setByteD(quint8 value) { m_byteD = value; }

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
