#pragma once

// A bar along one edge of a panel's screen (array 25) with one button per
// listed page and an optional date and time display, with its own colours,
// fonts and formats. Object numbers of -1 (0xFFFFFFFF) mean none. Theme
// item type 5.
//
// Stored form: element 441 {quint32 number, QString name}; quint8 position;
// quint8 button alignment; vector (6) of quint32 page numbers; quint32
// configuration; the gradient; double background opacity; quint32 button
// font size; QString button font family; QString text colour; QString
// highlight; double highlight opacity; bool show page names; bool show time;
// bool show date; QString time format; QString date format; bool date and
// time at end; quint32 date and time font size. Older streams: before
// format version 300 the name (a bare QString, line feeds become spaces)
// and then the number (bare quint32) in place of element 441, and before 14
// neither (number 0, no name); before 4 a quint32 after the page vector is
// dropped; the font family only from 76 (older keep "DejaVu Sans").
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/ThemedInterfaceObject.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/Gradient.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <vector>

class LX_ENGINE_EXPORT InterfacePageSwitcher : public Archive::ObjectBase, public ThemedInterfaceObject
{
public:
    static constexpr int kTypeCode = 146;
    static constexpr Archive::ArrayId kArrayId = 25;
    static constexpr int kThemeItemType = 5;

    InterfacePageSwitcher();

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    // Interface::Alignment: 1 top, 2 right, 3 bottom, 4 left; 0 until the
    // creating operation sets it.
    int position() const { return m_position; }
    void setPosition(int position) { m_position = position; }
    // 0 start, 1 end, 2 centre, 3 spread.
    int buttonAlignment() const { return m_buttonAlignment; }
    void setButtonAlignment(int alignment) { m_buttonAlignment = alignment; }

    // One button per page, in button order.
    const std::vector<quint32> &pageIds() const { return m_pageIds; }
    // Inserts at `index`; a negative index or one beyond the end appends.
    void insertPage(quint32 pageId, int index);
    bool containsPage(quint32 pageId) const;
    int indexOfPage(quint32 pageId) const;
    // Removes the first occurrence; its former index, or -1 when absent.
    int removePage(quint32 pageId);

    quint32 configurationId() const { return m_configurationId; }
    void setConfigurationId(quint32 configurationId) { m_configurationId = configurationId; }
    const Gradient &backgroundGradient() const { return m_backgroundGradient; }
    void setBackgroundGradient(const Gradient &gradient) { m_backgroundGradient = gradient; }
    double backgroundOpacity() const { return m_backgroundOpacity; }
    void setBackgroundOpacity(double opacity) { m_backgroundOpacity = opacity; }
    quint32 buttonFontSize() const { return m_buttonFontSize; }
    void setButtonFontSize(quint32 size) { m_buttonFontSize = size; }
    // Used only when the interface has no normal font.
    const QString &buttonFontFamily() const { return m_buttonFontFamily; }
    void setButtonFontFamily(const QString &family) { m_buttonFontFamily = family; }
    const QString &buttonTextColour() const { return m_buttonTextColour; }
    void setButtonTextColour(const QString &colour) { m_buttonTextColour = colour; }
    const QString &buttonHighlight() const { return m_buttonHighlight; }
    void setButtonHighlight(const QString &colour) { m_buttonHighlight = colour; }
    double buttonHighlightOpacity() const { return m_buttonHighlightOpacity; }
    void setButtonHighlightOpacity(double opacity) { m_buttonHighlightOpacity = opacity; }
    bool showPageNames() const { return m_showPageNames; }
    void setShowPageNames(bool show) { m_showPageNames = show; }
    bool showTime() const { return m_showTime; }
    void setShowTime(bool show) { m_showTime = show; }
    bool showDate() const { return m_showDate; }
    void setShowDate(bool show) { m_showDate = show; }
    const QString &timeFormat() const { return m_timeFormat; } // Qt time-format syntax
    void setTimeFormat(const QString &format) { m_timeFormat = format; }
    const QString &dateFormat() const { return m_dateFormat; } // Qt date-format syntax
    void setDateFormat(const QString &format) { m_dateFormat = format; }
    // The date and time sit at the far end of the bar (right or bottom).
    bool dateTimeAtEnd() const { return m_dateTimeAtEnd; }
    void setDateTimeAtEnd(bool atEnd) { m_dateTimeAtEnd = atEnd; }
    quint32 dateTimeFontSize() const { return m_dateTimeFontSize; }
    void setDateTimeFontSize(quint32 size) { m_dateTimeFontSize = size; }

    // Bar metrics by screen class: the touch device type of the screen
    // (touchDeviceTypeForScreenSize: 117 800 x 480, 118 1024 x 768; any other
    // value the small screen).
    static int barShortSize(int screenClass);
    static int barLongSize(int screenClass);
    static int cellsAlongLongEdge(int screenClass);
    static int cellsAlongShortEdge(int screenClass);
    // How many buttons fit a bar at `position` (1 to 4) for `orientation`
    // (1 landscape, 2 portrait) on a screen of `screenSize`; 0 for
    // orientation 0 or any other position.
    static int maxButtons(int position, int orientation, const QSize &screenSize);

    void render(AbstractInterfaceRenderer &renderer) const override;
    void applyThemeDefaults(const InterfaceTheme *newTheme, const InterfaceTheme *oldTheme) override;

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
    Gradient m_backgroundGradient;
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
