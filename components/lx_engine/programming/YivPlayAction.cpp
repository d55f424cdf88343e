#include "components/lx_engine/programming/YivPlayAction.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::PlayAction::kTypeCode, "Yiv"};
} // namespace

namespace Yiv {

void PlayAction::cloneInto(std::unique_ptr<PlayAction> &target) const
{
    std::unique_ptr<Archive::ObjectBase> copy = clone();
    auto *action = dynamic_cast<PlayAction *>(copy.get());
    // Every kind clones into its own class.
    QB_ASSERT(action != nullptr);
    copy.release();
    target.reset(action);
}

} // namespace Yiv
