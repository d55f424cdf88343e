#pragma once

// The stored directory of the DALI scenes (array 13): the user's decimal number of
// each of them. Held at array 0, object 8.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/output/DaliScene.h"
#include "zephon_core/archive/ArchiveDirectory.h"

using DaliSceneDirectory = ArchiveDirectory<DaliScene, DaliScene::kArrayId>;
