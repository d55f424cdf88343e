#pragma once

// A text label of an interface page and its text style (array 26).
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

class LX_ENGINE_EXPORT InterfaceLabel : public InterfaceControl
{
public:
    static constexpr int kTypeCode = 142;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    quint32 fontSize() const { return m_fontSize; }
    bool wordWrap() const { return m_wordWrap; }
    // Qt alignment flags: horizontal 1 left, 2 right, 4 centre, 8 justified;
    // vertical 32 top, 64 bottom, 128 centre.
    int captionTextHorizontalAlignment() const { return m_captionTextHorizontalAlignment; }
    int captionTextVerticalAlignment() const { return m_captionTextVerticalAlignment; }

private:
    quint32 m_fontSize = 16;
    bool m_wordWrap = false;
    int m_captionTextHorizontalAlignment = 4;
    int m_captionTextVerticalAlignment = 128;
};
