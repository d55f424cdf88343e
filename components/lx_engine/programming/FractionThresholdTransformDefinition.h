#pragma once

// The "Threshold" interaction transform (type code 525, Level to OnOff):
// Tests whether a level has crossed a threshold; the direction flag says
// which way counts.
//
// Stored form: threshold double; option bool.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionTransformDefinition.h"

class LX_ENGINE_EXPORT FractionThresholdTransformDefinition final : public InteractionTransformKind<FractionThresholdTransformDefinition>
{
public:
    static constexpr int kTypeCode = 525;

    FractionThresholdTransformDefinition() = default;
    ~FractionThresholdTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();

    // A fraction, 0 to 1.
    double threshold() const { return m_threshold; }
    void setThreshold(double threshold) { m_threshold = threshold; }
    // The direction flag.
    bool option() const { return m_option; }
    void setOption(bool option) { m_option = option; }

    // Short input throws the stream's std::runtime_error.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;

private:
    double m_threshold = 0.5;
    bool m_option = true;
};
