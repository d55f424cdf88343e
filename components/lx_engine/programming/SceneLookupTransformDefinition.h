#pragma once

// The "Mapping" interaction transform (type code 570, Number to SceneValue):
// Maps an incoming number to the scene its table holds at that position.
//
// Fields and stored form are those of InteractionLookupTransform.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionLookupTransform.h"

class LX_ENGINE_EXPORT SceneLookupTransformDefinition final : public InteractionLookupTransform<SceneLookupTransformDefinition>
{
public:
    static constexpr int kTypeCode = 570;

    SceneLookupTransformDefinition() = default;
    ~SceneLookupTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();
};
