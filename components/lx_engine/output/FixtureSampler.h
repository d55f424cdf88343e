#pragma once

// The sampling settings of one pixel matrix (array 49): an optional sampling
// grid and an optional placement rectangle. A sampler carries the object
// number of the pixel matrix (array 8) it belongs to; making a new matrix
// from an existing one puts a copy of the existing sampler under the new
// matrix's number.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/FixtureSamplerGeometry.h"
#include "zephon_core/archive/ObjectBase.h"

#include <optional>
#include <utility>

class LX_ENGINE_EXPORT FixtureSampler : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 447;
    static constexpr Archive::ArrayId kArrayId = 49;

    // The two grid values as stored, first then second; the project model
    // gives them no further meaning. Both are non-zero when present: a grid
    // with a 0 cannot be stored (it would load back as no grid).
    using GridSize = std::pair<quint16, quint16>;

    const std::optional<GridSize> &gridSize() const { return m_gridSize; }
    void setGridSize(const std::optional<GridSize> &gridSize) { m_gridSize = gridSize; }
    const std::optional<FixtureSamplerGeometry> &geometry() const { return m_geometry; }
    void setGeometry(const std::optional<FixtureSamplerGeometry> &geometry) { m_geometry = geometry; }

    // The form has no version gate. A stored grid with a 0 in it leaves the
    // grid as it was (absent in a new sampler). Stream errors are thrown.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::optional<GridSize> m_gridSize;
    std::optional<FixtureSamplerGeometry> m_geometry;
};
