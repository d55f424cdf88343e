#pragma once

// The archive type registry: type codes, their names, and the factories of the
// classes that loaders create from a code found in a stream. Filled while the
// libraries' static objects are initialised (one TypeRegistration beside each
// class), read-only afterwards; look-ups take no lock and may come from any
// thread.
//
// Codes 0-56 are the framework's value and structural types; project classes
// use 100 and above. Codes are unique, names need not be: typeCodeOf() answers
// the lowest code registered under a name.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace Archive {

class ObjectBase;

// Makes a new default-constructed instance, owned by the caller.
using ObjectFactory = std::unique_ptr<ObjectBase> (*)();

struct RegistryEntry
{
    int code = 0;
    QString name;
    ObjectFactory factory = nullptr; // null for value, structural and abstract types
};

// Throws std::logic_error "Duplicate registration for code %1" for a code
// already registered.
ZEPHON_CORE_EXPORT void registerType(const RegistryEntry &entry);

// Case-sensitive; throws std::runtime_error "Bad registry lookup, string %1".
ZEPHON_CORE_EXPORT int typeCodeOf(const QString &name);
// Throws std::runtime_error "Bad registry lookup, number %1".
ZEPHON_CORE_EXPORT QString typeNameOf(int code);
// Throws std::runtime_error "Bad registry lookup, id %1" for an unknown code
// and "Trying to make an abstract object, id %1" for a code without a factory.
ZEPHON_CORE_EXPORT std::unique_ptr<ObjectBase> makeObject(int code);

// Every registration, by ascending code.
ZEPHON_CORE_EXPORT std::vector<RegistryEntry> registeredTypes();

// Registers one type during static initialisation:
//   static const Archive::TypeRegistration reg{Fixture::kTypeCode, "Fixture", &Archive::factoryOf<Fixture>};
struct ZEPHON_CORE_EXPORT TypeRegistration
{
    TypeRegistration(int code, const char *name, ObjectFactory factory = nullptr);
};

template <class T>
std::unique_ptr<ObjectBase> factoryOf()
{
    return std::make_unique<T>();
}

} // namespace Archive
