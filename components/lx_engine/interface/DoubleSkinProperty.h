#pragma once

// A skin property holding a double, with the range, suffix and step of the
// spin box that edits it (type code 153).
//
// Placeholder: constructs with its factory defaults (see SkinProperty.h);
// the touch-panel interface model completes it. Until then its stored form
// is refused (load and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

class LX_ENGINE_EXPORT DoubleSkinProperty : public SkinProperty
{
public:
    static constexpr int kTypeCode = 153;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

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
