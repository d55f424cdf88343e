#pragma once

// A clock of an interface page, analogue or digital, and its caption text
// style (array 26).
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

class LX_ENGINE_EXPORT InterfaceClock : public InterfaceControl
{
public:
    static constexpr int kTypeCode = 143;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // 0 analogue, 1 digital; other types are not drawn.
    quint32 clockType() const { return m_clockType; }
    quint32 captionFontSize() const { return m_captionFontSize; }
    quint32 spacing() const { return m_spacing; }
    // Qt alignment flags: horizontal 1 left, 2 right, 4 centre, 8 justified;
    // vertical 32 top, 64 bottom, 128 centre.
    int captionTextHorizontalAlignment() const { return m_captionTextHorizontalAlignment; }
    int captionTextVerticalAlignment() const { return m_captionTextVerticalAlignment; }

private:
    quint32 m_clockType = 0;
    quint32 m_captionFontSize = 11;
    quint32 m_spacing = 6;
    int m_captionTextHorizontalAlignment = 4;
    int m_captionTextVerticalAlignment = 128;
};
