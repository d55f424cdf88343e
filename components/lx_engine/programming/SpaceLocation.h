#pragma once

// Where an object is placed: the object number of the space it belongs to
// (-1 none) and its position there (value code 445). Scenes, spaces, fixture
// instances and stations store it with the same layout.
//
// Stored form: element 445 around {space quint32 (-1 as 0xFFFFFFFF),
// position QPointF}; the owner (or Archive::writeValue) brackets the fields.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QPointF>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT SpaceLocation
{
public:
    static constexpr int kRecordTag = 445;
    static constexpr qint32 kNoSpace = -1;

    SpaceLocation() = default;
    SpaceLocation(qint32 spaceId, const QPointF &position) : m_spaceId(spaceId), m_position(position) {}

    qint32 spaceId() const { return m_spaceId; }
    void setSpaceId(qint32 spaceId) { m_spaceId = spaceId; }
    const QPointF &position() const { return m_position; }
    void setPosition(const QPointF &position) { m_position = position; }

    // The fields inside the element.
    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend bool operator==(const SpaceLocation &, const SpaceLocation &) = default;

private:
    qint32 m_spaceId = kNoSpace;
    QPointF m_position;
};
