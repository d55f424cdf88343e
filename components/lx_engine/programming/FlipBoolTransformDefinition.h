#pragma once

// The "Flip" interaction transform (type code 691, OnOff to OnOff):
// Flips an on/off value. Its option byte selects how; the evaluating side
// gives it meaning.
//
// Stored form: mode quint8.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionTransformDefinition.h"

class LX_ENGINE_EXPORT FlipBoolTransformDefinition final : public InteractionTransformKind<FlipBoolTransformDefinition>
{
public:
    static constexpr int kTypeCode = 691;

    FlipBoolTransformDefinition() = default;
    ~FlipBoolTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();

    quint8 mode() const { return m_mode; }
    void setMode(quint8 mode) { m_mode = mode; }

    // Short input throws the stream's std::runtime_error.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;

private:
    quint8 m_mode = 0;
};
