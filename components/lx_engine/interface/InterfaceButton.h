#pragma once

// A push button of an interface page: an optional theme control image, its
// actuation, a function (page navigation, brightness, lock) with its
// argument and page transition, an infrared slot and its caption text style (array 26).
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/InterfaceControl.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT InterfaceButton : public InterfaceControl
{
public:
    static constexpr int kTypeCode = 138;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Theme control image index; -1 none.
    quint32 controlImage() const { return m_controlImage; }
    // 0 momentary, 1 maintained.
    int actuation() const { return m_actuation; }
    quint32 heldTimeout() const { return m_heldTimeout; }       // milliseconds
    quint32 repeatInterval() const { return m_repeatInterval; } // milliseconds
    // Interface::ButtonFunction: 0 none, 1 next page, 2 previous page, 3 go to
    // page, 4 increase brightness, 5 decrease brightness, 6 set brightness,
    // 7 back, 8 lock.
    int function() const { return m_function; }
    // For function 3 the target page id, for 6 the level in its low byte.
    quint32 functionArgument() const { return m_functionArgument; }
    // 0 snap, 1 pan left, 2 pan right; for functions 1, 2, 3 and 7.
    int pageTransition() const { return m_pageTransition; }
    quint32 pageTransitionDuration() const { return m_pageTransitionDuration; } // milliseconds
    // Infrared slot of part 1; 255 none.
    quint8 irSlot() const { return m_irSlot; }
    quint32 fontSize() const { return m_fontSize; }
    bool wordWrap() const { return m_wordWrap; }
    // Qt alignment flags: horizontal 1 left, 2 right, 4 centre, 8 justified;
    // vertical 32 top, 64 bottom, 128 centre.
    int captionTextHorizontalAlignment() const { return m_captionTextHorizontalAlignment; }
    int captionTextVerticalAlignment() const { return m_captionTextVerticalAlignment; }

private:
    quint32 m_controlImage = 0xFFFFFFFFu;
    int m_actuation = 0; // stored as one byte
    quint32 m_heldTimeout = 500;
    quint32 m_repeatInterval = 200;
    int m_function = 0; // stored as one byte
    quint32 m_functionArgument = 0;
    int m_pageTransition = 0; // stored as one byte
    quint32 m_pageTransitionDuration = 0;
    quint8 m_irSlot = 0xFF;
    quint32 m_fontSize = 16;
    bool m_wordWrap = false;
    int m_captionTextHorizontalAlignment = 4;
    int m_captionTextVerticalAlignment = 128;
};
