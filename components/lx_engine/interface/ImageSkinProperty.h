#pragma once

// A skin property holding an image: invalid (no image), a text (an image
// address such as "qrc:/default_clock_face.svg") or an int (an index into
// the theme's skin images) (type code 157). Stored form: the plain form of SkinProperty.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

class LX_ENGINE_EXPORT ImageSkinProperty : public SkinProperty
{
public:
    static constexpr int kTypeCode = 157;

    ImageSkinProperty() = default;
    ImageSkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable);

    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    SkinPropertyKind kind() const override { return SkinPropertyKind::Image; }
};
