#pragma once

// A skin property holding a bool (type code 154). Stored form: the plain form of SkinProperty.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

class LX_ENGINE_EXPORT BoolSkinProperty : public SkinProperty
{
public:
    static constexpr int kTypeCode = 154;

    BoolSkinProperty() = default;
    BoolSkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable);

    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    SkinPropertyKind kind() const override { return SkinPropertyKind::Bool; }
};
