#include "components/lx_engine/interface/AbstractInterfaceRenderer.h"

AbstractInterfaceRenderer::~AbstractInterfaceRenderer() = default;
