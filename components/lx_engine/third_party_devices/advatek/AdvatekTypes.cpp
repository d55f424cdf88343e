#include "components/lx_engine/third_party_devices/advatek/AdvatekTypes.h"

#include "os/DebugOutput.h"

namespace Advatek {

ColourOrder defaultColourOrder()
{
    return {PixelColour::Red, PixelColour::Green, PixelColour::Blue};
}

QString colourOrderText(const ColourOrder &order)
{
    QString text;
    text.reserve(order.size());
    for (const PixelColour colour : order) {
        switch (colour) {
        case PixelColour::Red:
            text += QLatin1Char('R');
            break;
        case PixelColour::Green:
            text += QLatin1Char('G');
            break;
        case PixelColour::Blue:
            text += QLatin1Char('B');
            break;
        case PixelColour::White:
            text += QLatin1Char('W');
            break;
        default:
            // Loaded data may hold any byte; show it and carry on.
            printAssertion("Unhandled PixelColour", __LINE__, QUELBY_SOURCE_PATH_);
            text += QLatin1Char('?');
            break;
        }
    }
    return text;
}

std::optional<ColourOrder> parseColourOrder(QStringView text)
{
    if (text.size() != 3 && text.size() != 4)
        return std::nullopt;
    ColourOrder order;
    order.reserve(text.size());
    for (const QChar letter : text) {
        switch (letter.toUpper().unicode()) {
        case u'R':
            order.push_back(PixelColour::Red);
            break;
        case u'G':
            order.push_back(PixelColour::Green);
            break;
        case u'B':
            order.push_back(PixelColour::Blue);
            break;
        case u'W':
            order.push_back(PixelColour::White);
            break;
        default:
            return std::nullopt;
        }
    }
    return order;
}

} // namespace Advatek
