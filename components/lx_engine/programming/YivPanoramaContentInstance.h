#pragma once

// One content instance placed on a legacy panorama: four numbers, a uuid, a
// mode and a position, with further values the system only keeps.
//
// Stored form (save writes every field):
//   int32 idA, idB, idC, idD
//   QUuid uuid (from version 152)
//   int8 modeA, QPoint position, int16 shortA, shortB, shortC, shortD,
//   uint32 valueA
//   bool flagA (from version 300)
// A field an older stream lacks takes its default.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QPoint>
#include <QtCore/QUuid>

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT PanoramaContentInstance : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 363;

    static constexpr quint16 kUuidVersion = 152;
    static constexpr quint16 kFlagVersion = 300;

    qint32 idA() const { return m_idA; }
    qint32 idB() const { return m_idB; }
    qint32 idC() const { return m_idC; }
    qint32 idD() const { return m_idD; }
    const QUuid &uuid() const { return m_uuid; }
    quint8 modeA() const { return m_modeA; }
    const QPoint &position() const { return m_position; }
    qint16 shortA() const { return m_shortA; }
    qint16 shortB() const { return m_shortB; }
    qint16 shortC() const { return m_shortC; }
    qint16 shortD() const { return m_shortD; }
    quint32 valueA() const { return m_valueA; }
    bool flagA() const { return m_flagA; }

    void setIds(qint32 a, qint32 b, qint32 c, qint32 d)
    {
        m_idA = a;
        m_idB = b;
        m_idC = c;
        m_idD = d;
    }
    void setUuid(const QUuid &uuid) { m_uuid = uuid; }
    void setModeA(quint8 mode) { m_modeA = mode; }
    void setPosition(const QPoint &position) { m_position = position; }
    void setShorts(qint16 a, qint16 b, qint16 c, qint16 d)
    {
        m_shortA = a;
        m_shortB = b;
        m_shortC = c;
        m_shortD = d;
    }
    void setValueA(quint32 value) { m_valueA = value; }
    void setFlagA(bool flag) { m_flagA = flag; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_idA = -1;
    qint32 m_idB = -1;
    qint32 m_idC = -1;
    qint32 m_idD = -1;
    QUuid m_uuid;
    quint8 m_modeA = 254;
    QPoint m_position;
    qint16 m_shortA = 0;
    qint16 m_shortB = 0;
    qint16 m_shortC = 0;
    qint16 m_shortD = 0;
    quint32 m_valueA = 0;
    bool m_flagA = false;
};

} // namespace Yiv
