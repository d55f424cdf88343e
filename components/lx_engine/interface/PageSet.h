#pragma once

// One page set of a touch station (value code 453): the items each page
// lists, the page order, the start page and the welcome page's two zones.
// A new page set orders one item {203, 0} and welcomes with the translated
// text "Welcome" in its first zone (kind 2).
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/PageIdentifier.h"
#include "components/lx_engine/interface/WelcomePageSettings.h"

#include <map>
#include <vector>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT PageSet
{
    static constexpr int kRecordTag = 453;

    struct Item
    {
        quint8 kind = 0xFF;
        quint32 itemId = 0;

        friend bool operator==(const Item &, const Item &) = default;
    };

    PageSet();

    std::map<PageIdentifier::Page, std::vector<Item>> pageItems;
    std::vector<Item> pageOrder;
    PageIdentifier startPage;
    WelcomePageSettings welcomeZones;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PageSet &, const PageSet &) = default;
};
