#include "components/lx_engine/interface/InterfaceSkin.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>
#include <utility>

namespace {
const Archive::TypeRegistration s_registration{InterfaceSkin::kRecordTag, "InterfaceSkin"};
} // namespace

InterfaceSkin::InterfaceSkin(int itemType, const QString &name) : name(name), itemType(itemType)
{
}

InterfaceSkin::InterfaceSkin(const InterfaceSkin &other)
    : name(other.name), itemType(other.itemType), transition(other.transition)
{
    for (const auto &[key, source] : other.properties) {
        std::unique_ptr<SkinProperty> copy = createSkinProperty(int(source->kind()));
        copy->assign(*source);
        properties[key] = std::move(copy);
    }
}

InterfaceSkin &InterfaceSkin::operator=(const InterfaceSkin &other)
{
    if (this != &other)
        *this = InterfaceSkin(other);
    return *this;
}

InterfaceSkin::~InterfaceSkin() = default;

SkinProperty *InterfaceSkin::addOrUpdateProperty(std::unique_ptr<SkinProperty> property)
{
    const auto found = properties.find(property->key());
    if (found == properties.end()) {
        SkinProperty *filed = property.get();
        properties.emplace(property->key(), std::move(property));
        return filed;
    }
    SkinProperty &existing = *found->second;
    if (existing.name() != property->name() || existing.kind() != property->kind())
        return nullptr;
    existing.setValue(property->value());
    return &existing;
}

const SkinProperty *InterfaceSkin::property(const QString &key) const
{
    const auto found = properties.find(key);
    return found == properties.end() ? nullptr : found->second.get();
}

int InterfaceSkin::propertyKind(const QString &key) const
{
    const SkinProperty *found = property(key);
    return found ? int(found->kind()) : 0;
}

QVariant InterfaceSkin::propertyValue(const QString &key) const
{
    const SkinProperty *found = property(key);
    return found ? found->value() : QVariant();
}

void InterfaceSkin::removeProperty(const QString &key)
{
    properties.erase(key);
}

void InterfaceSkin::setPropertyValue(const QString &key, const QVariant &value)
{
    const auto found = properties.find(key);
    if (found != properties.end())
        found->second->setValue(value);
}

void InterfaceSkin::load(InStream &stream)
{
    quint32 storedType = 0;
    stream >> name >> storedType;
    itemType = int(storedType);
    const quint32 count = Archive::Internal::readCount(stream, Archive::Internal::kCountedSequence);
    properties.clear();
    for (quint32 i = 0; i < count; ++i) {
        quint32 kind = 0;
        stream >> kind;
        std::unique_ptr<SkinProperty> property = createSkinProperty(int(kind));
        if (!property) {
            // The entry's length is unknown: reading on would take its bytes
            // for the next entry.
            throw std::runtime_error(
                QStringLiteral("Unknown skin property kind %1 in skin \"%2\"").arg(kind).arg(name).toStdString());
        }
        stream.beginElement(SkinProperty::kTypeCode);
        property->loadPlain(stream);
        stream.endElement(SkinProperty::kTypeCode);
        const QString key = property->key();
        properties[key] = std::move(property);
    }
    Archive::readValue(stream, transition);
}

void InterfaceSkin::save(OutStream &stream) const
{
    stream << name << quint32(itemType) << quint32(properties.size());
    for (const auto &[key, property] : properties) {
        stream << quint32(property->kind());
        stream.beginElement(SkinProperty::kTypeCode, true);
        property->savePlain(stream);
        stream.endElement(SkinProperty::kTypeCode);
    }
    Archive::writeValue(stream, transition);
}
