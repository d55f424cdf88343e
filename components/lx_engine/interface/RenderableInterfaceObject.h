#pragma once

// Mixin of every interface object a renderer can draw: render() calls the
// renderer's operation of the object's own kind with the object. No data.
//
// Thread: that of the renderer.

#include "components/lx_engine/LxEngineGlobal.h"

class AbstractInterfaceRenderer;

class LX_ENGINE_EXPORT RenderableInterfaceObject
{
public:
    virtual ~RenderableInterfaceObject();
    virtual void render(AbstractInterfaceRenderer &renderer) const = 0;

protected:
    RenderableInterfaceObject() = default;
    RenderableInterfaceObject(const RenderableInterfaceObject &) = default;
    RenderableInterfaceObject &operator=(const RenderableInterfaceObject &) = default;
};
