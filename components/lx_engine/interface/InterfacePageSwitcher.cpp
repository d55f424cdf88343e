#include "components/lx_engine/interface/InterfacePageSwitcher.h"

#include "components/lx_engine/interface/AbstractInterfaceRenderer.h"
#include "components/lx_engine/output/CheckThemeValue.h"
#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{InterfacePageSwitcher::kTypeCode, "InterfacePageSwitcher",
                                               &Archive::factoryOf<InterfacePageSwitcher>};

constexpr quint16 kDroppedWordVersion = 4;
constexpr quint16 kBareIdentityVersion = 14;
constexpr quint16 kFontFamilyVersion = 76;
constexpr quint16 kIdentityRecordVersion = 300;

RGBData stopColour(quint8 level)
{
    RGBData colour;
    colour.red = level;
    colour.green = level;
    colour.blue = level;
    colour.alpha = 0;
    colour.mask = RGBData::kAllChannels; // as a loaded stop has it
    return colour;
}

Gradient defaultBackground()
{
    Gradient gradient;
    gradient.addStop(0.0, stopColour(0x00));
    gradient.addStop(0.3, stopColour(0x3f));
    gradient.addStop(1.0, stopColour(0x00));
    return gradient;
}

// The theme rule of ThemedInterfaceObject for one property, compared and
// taken in the property's own type.
template <class T>
void applyDefault(T &value, const InterfaceTheme *newTheme, const InterfaceTheme *oldTheme, const char *name)
{
    T themed;
    if (checkThemeValue(themed, newTheme, InterfacePageSwitcher::kThemeItemType, QString::fromLatin1(name), oldTheme,
                        value))
        value = themed;
}
} // namespace

InterfacePageSwitcher::InterfacePageSwitcher() : m_backgroundGradient(defaultBackground())
{
}

void InterfacePageSwitcher::insertPage(quint32 pageId, int index)
{
    if (index < 0 || std::size_t(index) >= m_pageIds.size())
        m_pageIds.push_back(pageId);
    else
        m_pageIds.insert(m_pageIds.begin() + index, pageId);
}

bool InterfacePageSwitcher::containsPage(quint32 pageId) const
{
    return indexOfPage(pageId) >= 0;
}

int InterfacePageSwitcher::indexOfPage(quint32 pageId) const
{
    const auto found = std::find(m_pageIds.begin(), m_pageIds.end(), pageId);
    return found == m_pageIds.end() ? -1 : int(found - m_pageIds.begin());
}

int InterfacePageSwitcher::removePage(quint32 pageId)
{
    const int index = indexOfPage(pageId);
    if (index >= 0)
        m_pageIds.erase(m_pageIds.begin() + index);
    return index;
}

int InterfacePageSwitcher::barShortSize(int screenClass)
{
    return screenClass == 117 ? 78 : screenClass == 118 ? 67 : 42;
}

int InterfacePageSwitcher::barLongSize(int screenClass)
{
    return screenClass == 117 ? 90 : screenClass == 118 ? 77 : 48;
}

int InterfacePageSwitcher::cellsAlongLongEdge(int screenClass)
{
    return screenClass == 117 ? 8 : screenClass == 118 ? 13 : 10;
}

int InterfacePageSwitcher::cellsAlongShortEdge(int screenClass)
{
    return screenClass == 117 ? 6 : screenClass == 118 ? 11 : 6;
}

int InterfacePageSwitcher::maxButtons(int position, int orientation, const QSize &screenSize)
{
    if (orientation == 0)
        return 0;
    const int screenClass = touchDeviceTypeForScreenSize(screenSize);
    const bool landscape = orientation == 1;
    switch (position) {
    case 1: // top
    case 3: // bottom
        return landscape ? cellsAlongLongEdge(screenClass) : cellsAlongShortEdge(screenClass);
    case 2: // right
    case 4: // left
        return landscape ? cellsAlongShortEdge(screenClass) : cellsAlongLongEdge(screenClass);
    default:
        return 0;
    }
}

void InterfacePageSwitcher::render(AbstractInterfaceRenderer &renderer) const
{
    renderer.renderPageSwitcher(*this);
}

void InterfacePageSwitcher::applyThemeDefaults(const InterfaceTheme *newTheme, const InterfaceTheme *oldTheme)
{
    applyDefault(m_backgroundGradient, newTheme, oldTheme, "backgroundGradient");
    applyDefault(m_buttonTextColour, newTheme, oldTheme, "buttonTextColour");
    applyDefault(m_buttonHighlight, newTheme, oldTheme, "buttonHighlight");
    applyDefault(m_backgroundOpacity, newTheme, oldTheme, "backgroundOpacity");
    applyDefault(m_buttonFontSize, newTheme, oldTheme, "buttonFontSize");
    applyDefault(m_buttonHighlightOpacity, newTheme, oldTheme, "buttonHighlightOpacity");
    applyDefault(m_showPageNames, newTheme, oldTheme, "showPageNames");
    applyDefault(m_showTime, newTheme, oldTheme, "showTime");
    applyDefault(m_showDate, newTheme, oldTheme, "showDate");
    applyDefault(m_timeFormat, newTheme, oldTheme, "timeFormat");
    applyDefault(m_dateFormat, newTheme, oldTheme, "dateFormat");
    applyDefault(m_dateTimeAtEnd, newTheme, oldTheme, "dateTimeAtEnd");
    applyDefault(m_dateTimeFontSize, newTheme, oldTheme, "dateTimeFontSize");
}

void InterfacePageSwitcher::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kIdentityRecordVersion) {
        Archive::readValue(stream, m_identity);
    } else if (version >= kBareIdentityVersion) {
        QString name;
        quint32 number = 0;
        stream >> name >> number;
        m_identity = UserObjectId(number, name);
    }
    quint8 position = 0;
    quint8 alignment = 0;
    stream >> position >> alignment;
    m_position = position;
    m_buttonAlignment = alignment;
    Archive::readValue(stream, m_pageIds);
    if (version < kDroppedWordVersion) {
        quint32 dropped = 0;
        stream >> dropped;
    }
    stream >> m_configurationId;
    m_backgroundGradient.load(stream);
    stream >> m_backgroundOpacity >> m_buttonFontSize;
    if (version >= kFontFamilyVersion)
        stream >> m_buttonFontFamily;
    stream >> m_buttonTextColour >> m_buttonHighlight >> m_buttonHighlightOpacity >> m_showPageNames >> m_showTime
        >> m_showDate >> m_timeFormat >> m_dateFormat >> m_dateTimeAtEnd >> m_dateTimeFontSize;
}

void InterfacePageSwitcher::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << quint8(m_position) << quint8(m_buttonAlignment);
    Archive::writeValue(stream, m_pageIds);
    stream << m_configurationId;
    m_backgroundGradient.save(stream);
    stream << m_backgroundOpacity << m_buttonFontSize << m_buttonFontFamily << m_buttonTextColour << m_buttonHighlight
           << m_buttonHighlightOpacity << m_showPageNames << m_showTime << m_showDate << m_timeFormat << m_dateFormat
           << m_dateTimeAtEnd << m_dateTimeFontSize;
}

int InterfacePageSwitcher::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfacePageSwitcher::clone() const
{
    auto copy = std::make_unique<InterfacePageSwitcher>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
