#pragma once

// The "Advance" interaction transform (type code 552, OnOff to SceneValue):
// Steps to the next scene of its sequence on each input.
//
// Fields and stored form are those of InteractionAdvanceTransform.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionAdvanceTransform.h"

class LX_ENGINE_EXPORT SceneAdvanceTransformDefinition final : public InteractionAdvanceTransform<SceneAdvanceTransformDefinition>
{
public:
    static constexpr int kTypeCode = 552;

    SceneAdvanceTransformDefinition() = default;
    ~SceneAdvanceTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();
};
