#include "components/lx_engine/output/DaliSceneDirectory.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliSceneDirectory::kTypeCode, "DaliSceneDirectory",
                                               &Archive::factoryOf<DaliSceneDirectory>};
} // namespace
