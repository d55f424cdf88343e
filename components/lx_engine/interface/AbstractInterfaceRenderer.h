#pragma once

// What draws a touch-panel interface: one operation per kind of interface
// object, each given the object itself. Objects call the operation of their
// own kind from RenderableInterfaceObject::render (double dispatch), so a
// renderer never tests classes. The QML writer and the preview are renderers.
//
// Thread: that of the renderer; objects are only read.

#include "components/lx_engine/LxEngineGlobal.h"

class InterfaceButton;
class InterfaceClock;
class InterfaceColourPicker;
class InterfaceConfiguration;
class InterfaceKeypad;
class InterfaceLabel;
class InterfacePage;
class InterfacePageSwitcher;
class InterfaceSlider;

class LX_ENGINE_EXPORT AbstractInterfaceRenderer
{
public:
    virtual ~AbstractInterfaceRenderer();

    // `flipped`: the panel is mounted upside down.
    virtual void renderInterface(const InterfaceConfiguration &interface, bool flipped) = 0;
    virtual void renderPage(const InterfacePage &page) = 0;
    virtual void renderButton(const InterfaceButton &button) = 0;
    virtual void renderSlider(const InterfaceSlider &slider) = 0;
    virtual void renderColourPicker(const InterfaceColourPicker &picker) = 0;
    virtual void renderKeypad(const InterfaceKeypad &keypad) = 0;
    virtual void renderLabel(const InterfaceLabel &label) = 0;
    virtual void renderClock(const InterfaceClock &clock) = 0;
    virtual void renderPageSwitcher(const InterfacePageSwitcher &switcher) = 0;
};
