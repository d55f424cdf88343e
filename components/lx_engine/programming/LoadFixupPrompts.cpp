#include "components/lx_engine/programming/LoadFixupPrompts.h"

LoadFixupPrompts::~LoadFixupPrompts() = default;
