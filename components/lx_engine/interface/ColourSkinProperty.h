#pragma once

// A skin property holding a colour as text: a colour name or "#" and six
// hexadecimal digits. Projects of older formats held a QColor, which the
// load fix-ups turn into text (type code 156). Stored form: the plain form of SkinProperty.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

class LX_ENGINE_EXPORT ColourSkinProperty : public SkinProperty
{
public:
    static constexpr int kTypeCode = 156;

    ColourSkinProperty() = default;
    ColourSkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable);

    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    SkinPropertyKind kind() const override { return SkinPropertyKind::Colour; }
};
