#pragma once

// A numeric keypad of an interface page: the most digits it takes, whether
// it hides them, and the text styles of its display and keys (array 26).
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

class LX_ENGINE_EXPORT InterfaceKeypad : public InterfaceControl
{
public:
    static constexpr int kTypeCode = 141;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The maximum number of digits.
    qint32 maxWidth() const { return m_maxWidth; }
    bool hideCharacters() const { return m_hideCharacters; }
    // 0 normal, 1 outline, 2 raised, 3 sunken.
    int displayTextStyle() const { return m_displayTextStyle; }
    int buttonTextStyle() const { return m_buttonTextStyle; }
    // Qt alignment flags: horizontal 1 left, 2 right, 4 centre, 8 justified;
    // vertical 32 top, 64 bottom, 128 centre.
    int captionTextHorizontalAlignment() const { return m_captionTextHorizontalAlignment; }
    int captionTextVerticalAlignment() const { return m_captionTextVerticalAlignment; }

private:
    qint32 m_maxWidth = 4;
    bool m_hideCharacters = true;
    int m_displayTextStyle = 0; // stored as one byte
    int m_buttonTextStyle = 0;  // stored as one byte
    int m_captionTextHorizontalAlignment = 4;
    int m_captionTextVerticalAlignment = 128;
};
