#pragma once

// A colour tag (array 59) that objects can be marked with: one 32-bit
// colour, alpha in the top byte, then red, green and blue.
//
// Stand-in: holds the colour only; the project settings model completes it.
// Its stored form (the colour as a quint32) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT ColourTag : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 758;
    static constexpr Archive::ArrayId kArrayId = 59;

    ColourTag() = default;
    explicit ColourTag(quint32 argb) : m_colour(argb) {}

    quint32 colour() const { return m_colour; }
    void setColour(quint32 argb) { m_colour = argb; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint32 m_colour = 0;
};
