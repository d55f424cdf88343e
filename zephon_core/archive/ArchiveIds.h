#pragma once

// The numbers that address an object of the object database. Array and object
// ids are unsigned wherever they meet a limit; all bits set (-1) means "none"
// or "any", depending on the operation. Database ids are signed; 0 names the
// current database and -1 none.

#include <QtCore/qglobal.h>

namespace Archive {

using DatabaseId = qint32;
using ArrayId = quint32;
using ObjectId = quint32;

inline constexpr DatabaseId kCurrentDatabase = 0;
inline constexpr DatabaseId kNoDatabase = -1;
inline constexpr ArrayId kNoArray = 0xFFFFFFFFu;
inline constexpr ObjectId kNoObject = 0xFFFFFFFFu;
// Passed as the object id to an add: allocate any free id.
inline constexpr ObjectId kAnyObject = 0xFFFFFFFFu;

} // namespace Archive
