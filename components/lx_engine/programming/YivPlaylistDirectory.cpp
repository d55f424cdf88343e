#include "components/lx_engine/programming/YivPlaylistDirectory.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::PlaylistDirectory::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::PlaylistDirectory>};
} // namespace
