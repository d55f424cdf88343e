#include "components/lx_engine/interface/InterfaceSkinSet.h"

#include "components/lx_engine/output/SingleLineName.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <utility>

namespace {
const Archive::TypeRegistration s_registration{InterfaceSkinSet::kRecordTag, "InterfaceSkinSet"};
} // namespace

InterfaceSkinSet::InterfaceSkinSet(const InterfaceSkinSet &other) : itemType(other.itemType)
{
    for (const auto &[name, source] : other.skins)
        skins[name] = std::make_unique<InterfaceSkin>(*source);
}

InterfaceSkinSet &InterfaceSkinSet::operator=(const InterfaceSkinSet &other)
{
    if (this != &other)
        *this = InterfaceSkinSet(other);
    return *this;
}

InterfaceSkinSet::~InterfaceSkinSet() = default;

InterfaceSkin *InterfaceSkinSet::skin(const QString &name, bool create)
{
    const auto found = skins.find(name);
    if (found != skins.end())
        return found->second.get();
    if (!create)
        return nullptr;
    auto created = std::make_unique<InterfaceSkin>(itemType, name);
    InterfaceSkin *result = created.get();
    skins.emplace(name, std::move(created));
    return result;
}

const InterfaceSkin *InterfaceSkinSet::skin(const QString &name) const
{
    const auto found = skins.find(name);
    return found == skins.end() ? nullptr : found->second.get();
}

void InterfaceSkinSet::putSkin(std::unique_ptr<InterfaceSkin> skin)
{
    const QString name = skin->name;
    skins[name] = std::move(skin);
}

void InterfaceSkinSet::removeSkin(const QString &name)
{
    skins.erase(name);
}

void InterfaceSkinSet::renameSkin(const QString &oldName, const QString &newName)
{
    auto node = skins.extract(oldName);
    if (node.empty())
        return;
    std::unique_ptr<InterfaceSkin> renamed = std::move(node.mapped());
    renamed->name = singleLineName(newName);
    putSkin(std::move(renamed));
}

void InterfaceSkinSet::load(InStream &stream)
{
    quint32 storedType = 0;
    stream >> storedType;
    itemType = int(storedType);
    const quint32 count = Archive::Internal::readCount(stream, Archive::Internal::kCountedSequence);
    skins.clear();
    for (quint32 i = 0; i < count; ++i) {
        auto skin = std::make_unique<InterfaceSkin>();
        Archive::readRecord(stream, InterfaceSkin::kRecordTag, *skin);
        putSkin(std::move(skin));
    }
}

void InterfaceSkinSet::save(OutStream &stream) const
{
    stream << quint32(itemType) << quint32(skins.size());
    for (const auto &[name, skin] : skins)
        Archive::writeRecord(stream, InterfaceSkin::kRecordTag, *skin);
}
