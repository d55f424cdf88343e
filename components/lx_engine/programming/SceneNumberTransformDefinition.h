#pragma once

// The "Number" interaction transform (type code 572, SceneValue to Number):
// Assigns a number to each scene, within a lowest and a highest number.
//
// Stored form: lowerLimit qint32; upperLimit qint32; numbers "map" element
// (8) {count quint32, then per entry in ascending key order scene quint32 and
// number qint32}.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionTransformDefinition.h"

#include <limits>
#include <map>
#include <optional>

class LX_ENGINE_EXPORT SceneNumberTransformDefinition final : public InteractionTransformKind<SceneNumberTransformDefinition>
{
public:
    static constexpr int kTypeCode = 572;

    SceneNumberTransformDefinition() = default;
    ~SceneNumberTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();

    // The lowest number.
    qint32 lowerLimit() const { return m_lowerLimit; }
    void setLowerLimit(qint32 lowerLimit) { m_lowerLimit = lowerLimit; }
    // The highest number.
    qint32 upperLimit() const { return m_upperLimit; }
    void setUpperLimit(qint32 upperLimit) { m_upperLimit = upperLimit; }
    // Scene number to number.
    const std::map<quint32, qint32> &numbers() const { return m_numbers; }
    void setNumbers(const std::map<quint32, qint32> &numbers) { m_numbers = numbers; }
    // The number assigned to `scene`, as stored; none for a scene without an
    // entry (kNoNumber included). The limits bound the numbers an editor
    // offers and are not applied here: a stored number outside them is
    // returned unchanged.
    std::optional<qint32> numberFor(quint32 scene) const;

    // Replaces every field; a stored count above the generic forms' limit
    // or short input throws std::runtime_error. A key stored twice keeps
    // the value read last.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;

private:
    qint32 m_lowerLimit = std::numeric_limits<qint32>::min();
    qint32 m_upperLimit = std::numeric_limits<qint32>::max();
    std::map<quint32, qint32> m_numbers;
};
