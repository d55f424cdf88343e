#pragma once

// A skin property holding an int, with the range, suffix and special-value
// text of the spin box that edits it (type code 152).
//
// Placeholder: constructs with its factory defaults (see SkinProperty.h);
// the touch-panel interface model completes it. Until then its stored form
// is refused (load and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

class LX_ENGINE_EXPORT IntSkinProperty : public SkinProperty
{
public:
    static constexpr int kTypeCode = 152;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString &suffix() const { return m_suffix; }
    qint32 minimum() const { return m_minimum; }
    qint32 maximum() const { return m_maximum; }
    const QString &specialValueText() const { return m_specialValueText; }

private:
    QString m_suffix;
    qint32 m_minimum = 0;
    qint32 m_maximum = 99;
    QString m_specialValueText;
};
