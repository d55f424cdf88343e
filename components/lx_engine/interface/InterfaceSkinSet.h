#pragma once

// The skins of one item kind in a theme (value code 149), by skin name. Owns
// its skins: replacing or removing an entry destroys the skin it held. The
// key of every entry equals its skin's `name`.
//
// Stored form (inside the element 149 its owner writes): quint32 item kind;
// quint32 skin count; each skin in name order as element 148. Loading files
// each skin under the name it read; of two equal names the last wins.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/InterfaceSkin.h"

#include <QtCore/QString>

#include <map>
#include <memory>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT InterfaceSkinSet
{
    static constexpr int kRecordTag = 149;

    InterfaceSkinSet() = default;
    // An empty set of that kind.
    explicit InterfaceSkinSet(int itemType) : itemType(itemType) {}
    // Duplicates every skin (see InterfaceSkin's copy) under the same keys.
    InterfaceSkinSet(const InterfaceSkinSet &other);
    InterfaceSkinSet &operator=(const InterfaceSkinSet &other);
    InterfaceSkinSet(InterfaceSkinSet &&) = default;
    InterfaceSkinSet &operator=(InterfaceSkinSet &&) = default;
    ~InterfaceSkinSet();

    int itemType = 0; // Interface::ThemedItemType of every skin in the set
    std::map<QString, std::unique_ptr<InterfaceSkin>> skins; // by skin name; never null

    // The skin called `name`. When there is none and `create` is set, a new
    // skin of the set's kind with that name (no properties, the default
    // transition) is added and returned; otherwise null.
    InterfaceSkin *skin(const QString &name, bool create = false);
    const InterfaceSkin *skin(const QString &name) const;
    // Takes `skin` (not null) and files it under its name, destroying the
    // skin filed there before.
    void putSkin(std::unique_ptr<InterfaceSkin> skin);
    // Destroys the skin called `name`; nothing when absent.
    void removeSkin(const QString &name);
    // Renames the skin called `oldName` to `newName` with every line feed
    // made a space, and files it under that name, destroying a skin filed
    // there before. Nothing when no skin is called `oldName`. A theme's
    // default skin name is left to the caller.
    void renameSkin(const QString &oldName, const QString &newName);

    // Replaces every field.
    void load(InStream &stream);
    void save(OutStream &stream) const;
};
