#pragma once

// A skin property holding an int, with the range, suffix and special-value
// text of the spin box that edits it (type code 152).
// Stored form: the plain form of SkinProperty, then QString suffix; qint32
// minimum; qint32 maximum; QString special-value text.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

class LX_ENGINE_EXPORT IntSkinProperty : public SkinProperty
{
public:
    static constexpr int kTypeCode = 152;

    IntSkinProperty() = default;
    IntSkinProperty(const QString &key, const QString &name, const QVariant &value, const QString &suffix, qint32 minimum,
       qint32 maximum, QString specialValueText, bool editable);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    SkinPropertyKind kind() const override { return SkinPropertyKind::Int; }
    // Also copies the editor fields from a property of this class.
    void assign(const SkinProperty &other) override;

    const QString &suffix() const { return m_suffix; }
    qint32 minimum() const { return m_minimum; }
    qint32 maximum() const { return m_maximum; }
    const QString &specialValueText() const { return m_specialValueText; }

private:
    QString m_suffix;
    qint32 m_minimum = 0;
    qint32 m_maximum = 99;
    QString m_specialValueText = QString();
};
