#pragma once

// The stored directory of the playlists of a project of the older format
// (array 5 of the legacy project): the user's decimal number of each of them.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/programming/YivPlaylist.h"
#include "zephon_core/archive/ArchiveDirectory.h"

namespace Yiv {

using PlaylistDirectory = ArchiveDirectory<Playlist, Playlist::kArrayId>;

} // namespace Yiv
