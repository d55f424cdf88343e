#pragma once

// One typed value of a theme skin (a colour, a size, a flag, a font family,
// an image), with the key that names it within the skin and the display name
// the theme editor shows. Abstract base of the six property classes (type
// code 151, registered without a factory). Owners hold properties by
// std::unique_ptr and make them from their type codes through the registry,
// so the family derives Archive::ObjectBase; the object number stays unused.
//
// Placeholder: the six classes construct with their factory defaults (empty
// name and key, an invalid value, editable); the touch-panel interface model
// completes them. Until then their stored forms are refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT SkinProperty : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 151;

    void load(InStream &stream) override = 0;
    void save(OutStream &stream) const override = 0;
    // The registered type code of the property's class (152 to 157).
    int typeId() const override = 0;
    ~SkinProperty() override;
    // A copy of the same class with every field, owned by the caller.
    std::unique_ptr<Archive::ObjectBase> clone() const override = 0;

    // Display name, for example "Text colour".
    const QString &name() const { return m_name; }
    // Unique within a skin, for example "textColour".
    const QString &key() const { return m_key; }
    const QVariant &value() const { return m_value; }
    // Whether the theme editor lists the property; never stored.
    bool editable() const { return m_editable; }

protected:
    SkinProperty() = default;
    SkinProperty(const SkinProperty &) = default;
    SkinProperty &operator=(const SkinProperty &) = default;

private:
    QString m_name;
    QString m_key;
    QVariant m_value;
    bool m_editable = true;
};
