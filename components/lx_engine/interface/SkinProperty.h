#pragma once

// One typed value of a theme skin (a colour, a size, a flag, a font family,
// an image), with the key that names it within the skin and the display name
// the theme editor shows. Abstract base of the six property classes (type
// code 151, registered without a factory). Owners hold properties by
// std::unique_ptr and make them from their type codes through the registry,
// so the family derives Archive::ObjectBase; the object number stays unused.
//
// Stored form of every class: QString key; QString name; QVariant value.
// IntSkinProperty and DoubleSkinProperty append their editor range (see
// their headers). `editable` is never stored.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

class InStream;
class OutStream;

// The value type of a skin property.
enum class SkinPropertyKind : int { Int = 1, Double = 2, Bool = 3, String = 4, Colour = 5, Image = 6 };

class LX_ENGINE_EXPORT SkinProperty : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 151;

    // The plain form (key, name, value); the range classes add their fields.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    // The registered type code of the property's class (152 to 157).
    int typeId() const override = 0;
    ~SkinProperty() override;
    // A copy of the same class with every field, owned by the caller.
    std::unique_ptr<Archive::ObjectBase> clone() const override = 0;

    virtual SkinPropertyKind kind() const = 0;
    // Copies key, name and value from `other`; a class with extra fields also
    // copies them when `other` is of the same class. `editable` stays.
    virtual void assign(const SkinProperty &other);

    // Display name, for example "Text colour".
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // Unique within a skin, for example "textColour".
    const QString &key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }
    // Whether the theme editor lists the property; never stored.
    bool editable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

    // The plain form alone, as skins write every property whatever its class.
    void savePlain(OutStream &stream) const;
    void loadPlain(InStream &stream);

protected:
    SkinProperty() = default;
    SkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable);
    SkinProperty(const SkinProperty &) = default;
    SkinProperty &operator=(const SkinProperty &) = default;

private:
    QString m_name;
    QString m_key;
    QVariant m_value;
    bool m_editable = true;
};

// A new property of the class of `kind` (empty key and name, an invalid
// value, editable; the ranges 0 to 99, step 1.0); null for any other kind.
[[nodiscard]] LX_ENGINE_EXPORT std::unique_ptr<SkinProperty> createSkinProperty(int kind);
