#pragma once

// One entry of a pixel matrix: a whole fixture or a single fixture element
// placed on the grid (registered as "PixmatFixtureInfo").
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QPoint>

#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT PixelMatrixContentEntry
{
public:
    static constexpr int kRecordTag = 178;

    // Fixture number (array 2).
    qint32 fixture() const { return m_fixture; }
    // Fixture-element id; -1 the whole fixture.
    qint32 element() const { return m_element; }
    const QPoint &position() const { return m_position; }
    // Degrees.
    qint16 rotation() const { return m_rotation; }
    // Cache of the cells covered; never stored.
    const std::vector<QPoint> &cells() const { return m_cells; }
    // The cache must be recomputed.
    bool isStale() const { return m_isStale; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PixelMatrixContentEntry &, const PixelMatrixContentEntry &) = default;

private:
    qint32 m_fixture = -1;
    qint32 m_element = -1;
    QPoint m_position;
    qint16 m_rotation = 0;
    std::vector<QPoint> m_cells;
    bool m_isStale = true;
};
