#include "applications/lanterix/project/ChangedResourcesPrompt.h"

ChangedResourcesPrompt::~ChangedResourcesPrompt() = default;
