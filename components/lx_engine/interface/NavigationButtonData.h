#pragma once

// One navigation button of a page description (value code 272): its
// Interface::ButtonFunction and its target page (0 when taken from a page's
// navigation bar).
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT NavigationButtonData
{
    static constexpr int kRecordTag = 272;

    int function = 0; // stored as one byte
    quint32 targetPage = 0;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const NavigationButtonData &, const NavigationButtonData &) = default;
};
