#pragma once

// The "Mapping" interaction transform (type code 622, Number to TagValue):
// Maps an incoming number to the tag its table holds at that position.
//
// Fields and stored form are those of InteractionLookupTransform.
//
// Thread: that of its owning binding.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionLookupTransform.h"

class LX_ENGINE_EXPORT TagLookupTransformDefinition final : public InteractionLookupTransform<TagLookupTransformDefinition>
{
public:
    static constexpr int kTypeCode = 622;

    TagLookupTransformDefinition() = default;
    ~TagLookupTransformDefinition() override;

    static const InteractionTransformDescriptor &kindDescriptor();
};
