#pragma once

// The "Toggle" interaction transform (type code 524, OnOff to Level):
// Turns an on/off value into one of two levels (fractions, 0 to 1).
//
// Stored form: first double; second double.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionTransformDefinition.h"

class LX_ENGINE_EXPORT FractionPairTransformDefinition final : public InteractionTransformKind<FractionPairTransformDefinition>
{
public:
    static constexpr int kTypeCode = 524;

    FractionPairTransformDefinition() = default;
    ~FractionPairTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();

    // The level for an off input.
    double first() const { return m_first; }
    void setFirst(double first) { m_first = first; }
    // The level for an on input.
    double second() const { return m_second; }
    void setSecond(double second) { m_second = second; }

    // The level an on/off input maps to: second when on, first when off.
    double levelFor(bool on) const { return on ? m_second : m_first; }

    // Short input throws the stream's std::runtime_error.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;

private:
    double m_first = 0.0;
    double m_second = 1.0;
};
