#pragma once

// The "Toggle" interaction transform (type code 527, OnOff to SceneValue):
// Turns an on/off value into one of two scenes.
//
// Fields and stored form are those of InteractionNumberPairTransform.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionNumberPairTransform.h"

class LX_ENGINE_EXPORT ScenePairTransformDefinition final : public InteractionNumberPairTransform<ScenePairTransformDefinition>
{
public:
    static constexpr int kTypeCode = 527;

    ScenePairTransformDefinition() = default;
    ~ScenePairTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();
};
