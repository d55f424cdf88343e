#pragma once

// A slider of an interface page: its unit and range, the value it starts
// at, the infrared slots of its parts 2 and 3, and its caption and value
// text styles (array 26).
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

class LX_ENGINE_EXPORT InterfaceSlider : public InterfaceControl
{
public:
    static constexpr int kTypeCode = 139;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    bool showValue() const { return m_showValue; }
    // 0 custom, 1 eight-bit (0 to 255), 2 percent.
    int unit() const { return m_unit; }
    const QString &valueSuffix() const { return m_valueSuffix; }
    qint32 minimum() const { return m_minimum; }
    qint32 maximum() const { return m_maximum; }
    // Stored and copied, not shown.
    qint32 extraValue() const { return m_extraValue; }
    // On a scale of 0 to 255 whatever the unit.
    quint8 startupValue() const { return m_startupValue; }
    quint8 irSlotPart2() const { return m_irSlotPart2; } // 255 none
    quint8 irSlotPart3() const { return m_irSlotPart3; } // 255 none
    quint32 captionFontSize() const { return m_captionFontSize; }
    quint32 valueFontSize() const { return m_valueFontSize; }
    bool wordWrap() const { return m_wordWrap; }
    double handleSize() const { return m_handleSize; }
    quint32 spacing() const { return m_spacing; }
    // Qt alignment flags: horizontal 1 left, 2 right, 4 centre, 8 justified;
    // vertical 32 top, 64 bottom, 128 centre.
    int captionTextHorizontalAlignment() const { return m_captionTextHorizontalAlignment; }
    int captionTextVerticalAlignment() const { return m_captionTextVerticalAlignment; }
    int valueTextHorizontalAlignment() const { return m_valueTextHorizontalAlignment; }
    int valueTextVerticalAlignment() const { return m_valueTextVerticalAlignment; }

private:
    bool m_showValue = false;
    int m_unit = 2; // stored as one byte
    QString m_valueSuffix = QStringLiteral("%");
    qint32 m_minimum = 0;
    qint32 m_maximum = 100;
    qint32 m_extraValue = 0;
    quint8 m_startupValue = 0xFF;
    quint8 m_irSlotPart2 = 0xFF;
    quint8 m_irSlotPart3 = 0xFF;
    quint32 m_captionFontSize = 11;
    quint32 m_valueFontSize = 11;
    bool m_wordWrap = false;
    double m_handleSize = 0.2;
    quint32 m_spacing = 6;
    int m_captionTextHorizontalAlignment = 4;
    int m_captionTextVerticalAlignment = 128;
    int m_valueTextHorizontalAlignment = 4;
    int m_valueTextVerticalAlignment = 128;
};
