#pragma once

// A colour picker of an interface page: the colour it starts at and its
// caption text style (array 26).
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

class LX_ENGINE_EXPORT InterfaceColourPicker : public InterfaceControl
{
public:
    static constexpr int kTypeCode = 140;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Carried by interface files; not shown.
    const QString &colour() const { return m_colour; }
    // The picker starts at its hue and saturation.
    const QString &startupColour() const { return m_startupColour; }
    quint32 captionFontSize() const { return m_captionFontSize; }
    bool wordWrap() const { return m_wordWrap; }
    quint32 spacing() const { return m_spacing; }
    // Qt alignment flags: horizontal 1 left, 2 right, 4 centre, 8 justified;
    // vertical 32 top, 64 bottom, 128 centre.
    int captionTextHorizontalAlignment() const { return m_captionTextHorizontalAlignment; }
    int captionTextVerticalAlignment() const { return m_captionTextVerticalAlignment; }

private:
    QString m_colour;
    QString m_startupColour = QStringLiteral("#ffffff");
    quint32 m_captionFontSize = 11;
    bool m_wordWrap = false;
    quint32 m_spacing = 6;
    int m_captionTextHorizontalAlignment = 4;
    int m_captionTextVerticalAlignment = 128;
};
