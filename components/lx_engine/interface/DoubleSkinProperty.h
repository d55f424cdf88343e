#pragma once

// A skin property holding a double, with the range, suffix and step of the
// spin box that edits it (type code 153).
// Stored form: the plain form of SkinProperty, then QString suffix; double
// minimum; double maximum; double single step.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

class LX_ENGINE_EXPORT DoubleSkinProperty : public SkinProperty
{
public:
    static constexpr int kTypeCode = 153;

    DoubleSkinProperty() = default;
    DoubleSkinProperty(const QString &key, const QString &name, const QVariant &value, const QString &suffix, double minimum,
       double maximum, double singleStep, bool editable);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    SkinPropertyKind kind() const override { return SkinPropertyKind::Double; }
    // Also copies the editor fields from a property of this class.
    void assign(const SkinProperty &other) override;

    const QString &suffix() const { return m_suffix; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double singleStep() const { return m_singleStep; }

private:
    QString m_suffix;
    double m_minimum = 0.0;
    double m_maximum = 99.0;
    double m_singleStep = 1.0;
};
