#pragma once

// The "Toggle" interaction transform (type code 529, OnOff to TagValue):
// Turns an on/off value into one of two tags.
//
// Fields and stored form are those of InteractionNumberPairTransform.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionNumberPairTransform.h"

class LX_ENGINE_EXPORT TagPairTransformDefinition final : public InteractionNumberPairTransform<TagPairTransformDefinition>
{
public:
    static constexpr int kTypeCode = 529;

    TagPairTransformDefinition() = default;
    ~TagPairTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();
};
