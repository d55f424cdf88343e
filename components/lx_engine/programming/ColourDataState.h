#pragma once

// The colours of the colour swatch and the colour palette (array 35,
// object 0), each an ordered list of 32-bit ARGB values (0xAARRGGBB). The
// swatch is filled from its last entry to its first; the palette in list
// order. Both lists are read and written whole.
//
// Stored form (inside the object's element): vector of uint32 (swatch);
// vector of uint32 (palette).
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <vector>

class LX_ENGINE_EXPORT ColourDataState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 259;
    static constexpr Archive::ArrayId kArrayId = 35;

    const std::vector<quint32> &swatchColours() const { return m_swatchColours; }
    void setSwatchColours(const std::vector<quint32> &colours) { m_swatchColours = colours; }
    const std::vector<quint32> &paletteColours() const { return m_paletteColours; }
    void setPaletteColours(const std::vector<quint32> &colours) { m_paletteColours = colours; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::vector<quint32> m_swatchColours;
    std::vector<quint32> m_paletteColours;
};
