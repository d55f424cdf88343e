#include "applications/lanterix/widgets/TanselStyle.h"

#include <QtWidgets/QStyleFactory>

TanselStyle::TanselStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

TanselStyle::~TanselStyle() = default;

QPalette TanselStyle::standardPalette() const
{
    QPalette palette(QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
    palette.setColor(QPalette::Text, QColor(0x26, 0x26, 0x26));
    palette.setColor(QPalette::WindowText, QColor(0x26, 0x26, 0x26));
    palette.setColor(QPalette::ButtonText, QColor(0x26, 0x26, 0x26));
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x7a, 0xd4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x9a, 0x9a, 0x9a));
    return palette;
}
