#pragma once

// The application style of the design program and its standard palette.
// Thread: GUI. Ownership: QApplication::setStyle takes the style.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QProxyStyle>

class LANTERIX_EXPORT TanselStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Built on the platform-neutral Fusion style.
    TanselStyle();
    ~TanselStyle() override;

    // The program's light palette: light-grey windows, white bases, dark
    // text, a blue highlight; disabled text greyed.
    QPalette standardPalette() const override;
};
