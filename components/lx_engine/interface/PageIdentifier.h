#pragma once

// The start page of a touch station's page set (value code 550): the start
// selector and, optionally, the page, named by its kind and number. The
// Page pair also keys a page set's page items.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <compare>
#include <optional>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT PageIdentifier
{
    static constexpr int kRecordTag = 550;

    // Orders by kind, then by page number.
    struct Page
    {
        quint8 kind = 0;
        quint32 pageId = 0;

        friend auto operator<=>(const Page &, const Page &) = default;
    };

    std::optional<Page> page; // absent
    quint8 startSelector = 0xFF;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PageIdentifier &, const PageIdentifier &) = default;
};
