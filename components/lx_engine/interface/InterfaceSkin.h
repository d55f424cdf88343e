#pragma once

// One named look of an item kind in a theme (value code 148): its skin
// properties by key and the transition played when an item changes to it.
// Owns its properties.
//
// Stored form: QString name; quint32 item kind; quint32 property count; per
// property in key order its quint32 SkinPropertyKind and element 151 holding
// the property's plain form (key, display name, value; the ranges of integer
// and real properties are not kept); element 147 (the transition). A loaded
// property keeps the editor range its kind's new property has.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"
#include "components/lx_engine/interface/SkinTransition.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <map>
#include <memory>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT InterfaceSkin
{
    static constexpr int kRecordTag = 148;

    // Item kind 0, empty name (the form the stored one is read into).
    InterfaceSkin() = default;
    // No properties, the default transition (300 ms, easing 3).
    InterfaceSkin(int itemType, const QString &name);
    // Same name, kind and transition; every property is duplicated as a new
    // property of its kind assigned from the source (so it is editable,
    // whatever the source said).
    InterfaceSkin(const InterfaceSkin &other);
    InterfaceSkin &operator=(const InterfaceSkin &other);
    InterfaceSkin(InterfaceSkin &&) = default;
    InterfaceSkin &operator=(InterfaceSkin &&) = default;
    ~InterfaceSkin();

    QString name;     // equal to its key in the skin set
    int itemType = 0; // Interface::ThemedItemType
    std::map<QString, std::unique_ptr<SkinProperty>> properties; // by property key; never null
    SkinTransition transition;

    // Takes `property` (not null). Files it under its key when the key is
    // free and returns it. When a property of the same display name and kind
    // holds the key, only that one's value is replaced and it is returned.
    // Otherwise nothing changes and the result is null. The offered object is
    // destroyed in both latter cases.
    SkinProperty *addOrUpdateProperty(std::unique_ptr<SkinProperty> property);
    // The property of `key`, or null.
    const SkinProperty *property(const QString &key) const;
    // The SkinPropertyKind of the property as an int, 0 when absent.
    int propertyKind(const QString &key) const;
    // A copy of the value, or an invalid QVariant when absent.
    QVariant propertyValue(const QString &key) const;
    bool hasProperty(const QString &key) const { return properties.count(key) != 0; }
    // Destroys the property; nothing when absent.
    void removeProperty(const QString &key);
    // Replaces the value only; nothing when absent.
    void setPropertyValue(const QString &key, const QVariant &value);

    // Replaces every field. Throws std::runtime_error for a property kind
    // outside 1 to 6 (nothing can be read past it), as well as the stream's
    // own errors.
    void load(InStream &stream);
    void save(OutStream &stream) const;
};
