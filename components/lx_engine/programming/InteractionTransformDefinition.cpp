#include "components/lx_engine/programming/InteractionTransformDefinition.h"

#include "os/DebugOutput.h"

InteractionTransformDefinition::~InteractionTransformDefinition() = default;

std::shared_ptr<InteractionTransformDefinition> InteractionTransformDefinition::cloneShared() const
{
    std::unique_ptr<Archive::ObjectBase> copy = clone();
    auto *typed = dynamic_cast<InteractionTransformDefinition *>(copy.get());
    QB_ASSERT(typed);
    copy.release();
    return std::shared_ptr<InteractionTransformDefinition>(typed);
}
