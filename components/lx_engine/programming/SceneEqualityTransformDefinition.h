#pragma once

// The "Scene match" interaction transform (type code 526, SceneValue to OnOff):
// Tests whether the incoming scene is its match scene.
//
// Fields and stored form are those of InteractionMatchTransform.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionMatchTransform.h"

class LX_ENGINE_EXPORT SceneEqualityTransformDefinition final : public InteractionMatchTransform<SceneEqualityTransformDefinition>
{
public:
    static constexpr int kTypeCode = 526;

    SceneEqualityTransformDefinition() = default;
    ~SceneEqualityTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();
};
