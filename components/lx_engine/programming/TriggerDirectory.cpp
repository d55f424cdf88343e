#include "components/lx_engine/programming/TriggerDirectory.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TriggerDirectory::kTypeCode, "TriggerDirectory",
                                               &Archive::factoryOf<TriggerDirectory>};
} // namespace
