#pragma once

// The "Level" interaction transform (type code 585, TagValue to Level):
// Gives a level (a fraction, 0 to 1) for each tag.
//
// Stored form: levels "map" element (8) {count quint32, then per entry in ascending key
// order tag quint32 and level double}.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionTransformDefinition.h"

#include <map>
#include <optional>

class LX_ENGINE_EXPORT TagFractionTransformDefinition final : public InteractionTransformKind<TagFractionTransformDefinition>
{
public:
    static constexpr int kTypeCode = 585;

    TagFractionTransformDefinition() = default;
    ~TagFractionTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();

    // Tag number to level.
    const std::map<quint32, double> &levels() const { return m_levels; }
    void setLevels(const std::map<quint32, double> &levels) { m_levels = levels; }
    // The level given to `tag`, as stored; none for a tag without an entry
    // (kNoNumber included), which leaves the target level to the evaluator.
    std::optional<double> levelFor(quint32 tag) const;

    // Replaces every field; a stored count above the generic forms' limit
    // or short input throws std::runtime_error. A key stored twice keeps
    // the value read last.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;

private:
    std::map<quint32, double> m_levels;
};
