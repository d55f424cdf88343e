#pragma once

// One placement of a fixture on a layout (array 4): the fixture, the layout
// and position, rotation, drawn size and shape, a lock, notes and a 32-bit
// value stored with the instance that no operation here interprets.
//
// Stored form: int32 fixture; element "SpaceLocation" (445) with int32
// layout number and QPointF position; int16 rotation, width, height; int8
// shape; bool locked; int32 instance value; QString notes. Streams older
// than 300 hold the layout number and a QPoint bare, in a unit ten times
// coarser: position, width and height are multiplied by 10 on loading.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/SpaceLocation.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <memory>

class LX_ENGINE_EXPORT FixtureInstance : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 122;
    static constexpr Archive::ArrayId kArrayId = 4;

    // ElementShape.
    static constexpr quint8 kShapeSquare = 0;
    static constexpr quint8 kShapeRound = 1;

    // Fixture number (array 2); -1 none.
    qint32 fixture() const { return m_fixture; }
    void setFixture(qint32 fixture) { m_fixture = fixture; }
    // The layout (array 23) and the position on it.
    const SpaceLocation &location() const { return m_location; }
    void setLocation(const SpaceLocation &location) { m_location = location; }
    // Degrees.
    qint16 rotation() const { return m_rotation; }
    void setRotation(qint16 rotation) { m_rotation = rotation; }
    // Layout units.
    qint16 width() const { return m_width; }
    void setWidth(qint16 width) { m_width = width; }
    // Layout units.
    qint16 height() const { return m_height; }
    void setHeight(qint16 height) { m_height = height; }
    // kShapeSquare or kShapeRound.
    quint8 shape() const { return m_shape; }
    void setShape(quint8 shape) { m_shape = shape; }
    // "Set Fixture Locked".
    bool isLocked() const { return m_isLocked; }
    void setLocked(bool locked) { m_isLocked = locked; }
    quint32 instanceValue() const { return m_instanceValue; }
    void setInstanceValue(quint32 value) { m_instanceValue = value; }
    // "Set Fixture Notes".
    const QString &notes() const { return m_notes; }
    void setNotes(const QString &notes) { m_notes = notes; }

    // Copies every field of `other` except the object number.
    void assign(const FixtureInstance &other);

    // Reads the form of the stream's version; sizes scaled from older
    // streams saturate at the int16 range. Throws std::runtime_error on
    // short or damaged input or a wrong element tag.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_fixture = -1;
    SpaceLocation m_location;
    qint16 m_rotation = 0;
    qint16 m_width = 10;
    qint16 m_height = 10;
    quint8 m_shape = kShapeSquare;
    bool m_isLocked = false;
    quint32 m_instanceValue = 0xFFFFFFFF;
    QString m_notes;
};
