#pragma once

// One named look of an item kind in a theme (value code 148): its skin
// properties by key and the transition played when an item changes to it.
// Owns its properties.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
// Move-only until then: copying a skin duplicates each property by kind,
// which the completed model provides.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"
#include "components/lx_engine/interface/SkinTransition.h"

#include <QtCore/QString>

#include <map>
#include <memory>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT InterfaceSkin
{
    static constexpr int kRecordTag = 148;

    InterfaceSkin() = default;
    InterfaceSkin(InterfaceSkin &&) = default;
    InterfaceSkin &operator=(InterfaceSkin &&) = default;

    QString name;     // equal to its key in the skin set
    int itemType = 0; // Interface::ThemedItemType
    std::map<QString, std::unique_ptr<SkinProperty>> properties; // by property key; never null
    SkinTransition transition;

    void load(InStream &stream);
    void save(OutStream &stream) const;
};
