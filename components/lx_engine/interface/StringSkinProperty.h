#pragma once

// A skin property holding a text, such as a font family name (type code 155). Stored form: the plain form of SkinProperty.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

class LX_ENGINE_EXPORT StringSkinProperty : public SkinProperty
{
public:
    static constexpr int kTypeCode = 155;

    StringSkinProperty() = default;
    StringSkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable);

    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    SkinPropertyKind kind() const override { return SkinPropertyKind::String; }
};
