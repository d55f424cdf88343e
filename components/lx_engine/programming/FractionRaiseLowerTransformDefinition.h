#pragma once

// The "Raise/Lower" interaction transform (type code 530, OnOff to Level):
// Raises or lowers the current level by a change amount on each input.
//
// Stored form: amount double.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionTransformDefinition.h"

class LX_ENGINE_EXPORT FractionRaiseLowerTransformDefinition final : public InteractionTransformKind<FractionRaiseLowerTransformDefinition>
{
public:
    static constexpr int kTypeCode = 530;

    FractionRaiseLowerTransformDefinition() = default;
    ~FractionRaiseLowerTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();

    // The change amount, as a fraction.
    double amount() const { return m_amount; }
    void setAmount(double amount) { m_amount = amount; }

    // Short input throws the stream's std::runtime_error.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;

private:
    double m_amount = 0.0;
};
