#pragma once

// A bar along one edge of a panel's screen (array 25) with one button per
// listed page and an optional date and time display, with its own colours,
// fonts and formats. Object numbers of -1 (0xFFFFFFFF) mean none.
//
// The background gradient joins the switcher with the gradient value.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <vector>

class LX_ENGINE_EXPORT InterfacePageSwitcher : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 146;
    static constexpr Archive::ArrayId kArrayId = 25;

    const UserObjectId &identity() const { return m_identity; }
    // Interface::Alignment: 1 top, 2 right, 3 bottom, 4 left; 0 until the
    // creating operation sets it.
    int position() const { return m_position; }
    // 0 start, 1 end, 2 centre, 3 spread.
    int buttonAlignment() const { return m_buttonAlignment; }
    // One button per page, in button order.
    const std::vector<quint32> &pageIds() const { return m_pageIds; }
    quint32 configurationId() const { return m_configurationId; }
    double backgroundOpacity() const { return m_backgroundOpacity; }
    quint32 buttonFontSize() const { return m_buttonFontSize; }
    // Used only when the interface has no normal font.
    const QString &buttonFontFamily() const { return m_buttonFontFamily; }
    const QString &buttonTextColour() const { return m_buttonTextColour; }
    const QString &buttonHighlight() const { return m_buttonHighlight; }
    double buttonHighlightOpacity() const { return m_buttonHighlightOpacity; }
    bool showPageNames() const { return m_showPageNames; }
    bool showTime() const { return m_showTime; }
    bool showDate() const { return m_showDate; }
    const QString &timeFormat() const { return m_timeFormat; } // Qt time-format syntax
    const QString &dateFormat() const { return m_dateFormat; } // Qt date-format syntax
    // The date and time sit at the far end of the bar (right or bottom).
    bool dateTimeAtEnd() const { return m_dateTimeAtEnd; }
    quint32 dateTimeFontSize() const { return m_dateTimeFontSize; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    int m_position = 0;        // stored as one byte
    int m_buttonAlignment = 3; // stored as one byte
    std::vector<quint32> m_pageIds;
    quint32 m_configurationId = 0xFFFFFFFFu;
    double m_backgroundOpacity = 0.5;
    quint32 m_buttonFontSize = 11;
    QString m_buttonFontFamily = QStringLiteral("DejaVu Sans");
    QString m_buttonTextColour = QStringLiteral("#b2b2b2");
    QString m_buttonHighlight = QStringLiteral("#4682B4");
    double m_buttonHighlightOpacity = 0.5;
    bool m_showPageNames = true;
    bool m_showTime = false;
    bool m_showDate = false;
    QString m_timeFormat = QStringLiteral("hh:mm");
    QString m_dateFormat = QStringLiteral("d/M/yyyy");
    bool m_dateTimeAtEnd = true;
    quint32 m_dateTimeFontSize = 11;
};
