#pragma once

// The skins of one item kind in a theme (value code 149), by skin name.
// Owns its skins.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
// Move-only until then: copying a set duplicates every skin, which the
// completed model provides.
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
    InterfaceSkinSet(InterfaceSkinSet &&) = default;
    InterfaceSkinSet &operator=(InterfaceSkinSet &&) = default;

    int itemType = 0; // Interface::ThemedItemType of every skin in the set
    std::map<QString, std::unique_ptr<InterfaceSkin>> skins; // by skin name; never null

    void load(InStream &stream);
    void save(OutStream &stream) const;
};
