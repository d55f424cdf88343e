#include "zephon_core/app/ArchiveProjectInitialiser.h"

ArchiveProjectInitialiser::~ArchiveProjectInitialiser() = default;
