#pragma once

// The "Matches" interaction transform (type code 528, TagValue to OnOff):
// Tests whether the incoming tag is its match tag.
//
// Fields and stored form are those of InteractionMatchTransform.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionMatchTransform.h"

class LX_ENGINE_EXPORT TagEqualityTransformDefinition final : public InteractionMatchTransform<TagEqualityTransformDefinition>
{
public:
    static constexpr int kTypeCode = 528;

    TagEqualityTransformDefinition() = default;
    ~TagEqualityTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();
};
