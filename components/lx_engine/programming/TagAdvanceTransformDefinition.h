#pragma once

// The "Advance" interaction transform (type code 551, OnOff to TagValue):
// Steps to the next tag of its sequence on each input.
//
// Fields and stored form are those of InteractionAdvanceTransform.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionAdvanceTransform.h"

class LX_ENGINE_EXPORT TagAdvanceTransformDefinition final : public InteractionAdvanceTransform<TagAdvanceTransformDefinition>
{
public:
    static constexpr int kTypeCode = 551;

    TagAdvanceTransformDefinition() = default;
    ~TagAdvanceTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();
};
