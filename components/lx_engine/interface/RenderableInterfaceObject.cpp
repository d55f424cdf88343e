#include "components/lx_engine/interface/RenderableInterfaceObject.h"

RenderableInterfaceObject::~RenderableInterfaceObject() = default;
