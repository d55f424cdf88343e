#pragma once

// The refusal of a class whose stored form this build cannot read or write
// yet. Such a class is registered with its type code and constructs with its
// factory defaults, so the registry, clones and the objects that refer to it
// work; loading or saving one fails the load or save that met it, the way a
// damaged element does, rather than reading or writing a wrong layout.
//
// Thread: any.

#include "components/lx_engine/LxEngineGlobal.h"

// Throws std::runtime_error "Objects of type %1 (%2) cannot be read or written
// by this version" with the registered name and the code.
[[noreturn]] LX_ENGINE_EXPORT void throwUnbuiltStoredForm(int typeCode);
