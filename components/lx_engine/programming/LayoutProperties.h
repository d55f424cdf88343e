#pragma once

// The plan settings of a layout: extent, background colour and images, and
// the grid. New layouts take the project's default record.
//
// Stored form, inside the owner's element 169: QSize size, int32 background
// colour, element "vector" (6) of int32 background element numbers, bool grid
// visible, int32 grid colour, QPoint grid spacing, QPoint grid subdivisions,
// bool asymmetric grid. Older streams:
//   v <= 12      a QString and an int8 in place of the vector, dropped;
//   13 to 61     int32 t and int8 u: (t, u) goes to the load's
//                LegacyStreamedData (legacyLayoutResources) unless t is -1;
//   62 to 302    QUuid resource, QString path, int8 fit mode: a background
//                element of scale 10 goes to the load's LegacyStreamedData
//                (legacyBackgrounds) unless the resource is null;
//   before 763   uint32 s and uint32 d for spacing (s, s) and subdivisions
//                (d, d), asymmetric grid off.
// Both legacy tables are keyed by (array id, object number) of the loading
// object (context values 1 and 0); a load without a LegacyStreamedData skips
// them.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>

#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT LayoutProperties
{
public:
    static constexpr int kRecordTag = 169;

    // Layout units.
    const QSize &size() const { return m_size; }
    void setSize(const QSize &size) { m_size = size; }
    // ARGB.
    quint32 backgroundColour() const { return m_backgroundColour; }
    void setBackgroundColour(quint32 argb) { m_backgroundColour = argb; }
    // Background element numbers (array 51), in order.
    const std::vector<qint32> &backgroundElements() const { return m_backgroundElements; }
    void setBackgroundElements(std::vector<qint32> elements) { m_backgroundElements = std::move(elements); }
    bool isGridVisible() const { return m_isGridVisible; }
    void setGridVisible(bool visible) { m_isGridVisible = visible; }
    // ARGB.
    quint32 gridColour() const { return m_gridColour; }
    void setGridColour(quint32 argb) { m_gridColour = argb; }
    // Distance between major grid lines, x and y.
    const QPoint &gridSpacing() const { return m_gridSpacing; }
    void setGridSpacing(const QPoint &spacing) { m_gridSpacing = spacing; }
    // Minor lines per major cell, x and y.
    const QPoint &gridSubdivisions() const { return m_gridSubdivisions; }
    void setGridSubdivisions(const QPoint &subdivisions) { m_gridSubdivisions = subdivisions; }
    // False: the y spacing and subdivisions follow x.
    bool isGridAsymmetric() const { return m_isGridAsymmetric; }
    void setGridAsymmetric(bool asymmetric) { m_isGridAsymmetric = asymmetric; }

    // The fields inside the owner's element. load reads the form of the
    // stream's version and throws std::runtime_error on short or damaged
    // input (a vector count over the archive's limit included).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const LayoutProperties &, const LayoutProperties &) = default;

private:
    void loadBackground(InStream &stream);

    QSize m_size{8000, 6000};
    quint32 m_backgroundColour = 0xFFFFFFFF;
    std::vector<qint32> m_backgroundElements;
    bool m_isGridVisible = true;
    quint32 m_gridColour = 0xFFA0A0A4;
    QPoint m_gridSpacing{240, 240};
    QPoint m_gridSubdivisions{4, 4};
    bool m_isGridAsymmetric = false;
};
