#pragma once

// A skin property holding a bool (type code 154).
//
// Placeholder: constructs with its factory defaults (see SkinProperty.h);
// the touch-panel interface model completes it. Until then its stored form
// is refused (load and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

class LX_ENGINE_EXPORT BoolSkinProperty : public SkinProperty
{
public:
    static constexpr int kTypeCode = 154;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
