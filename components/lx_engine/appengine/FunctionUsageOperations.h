#pragma once

// The function part of the usage tracker (FunctionUsage, kind 8): the free
// object numbers of array 1 (project Functions, numbers 32 to 127; 0 to 31
// are never free) and the fixture-library function id each project Function
// stands for. The object operations that add fixtures and fixture models use
// it to reuse a project Function or to create one at a free number.
//
// Numbers are only taken while the project is open: deleting a Function
// leaves its number taken until the next rebuild, and map entries are only
// added or overwritten.
//
// Thread: writes on the thread of the edit transaction (GUI thread), in the
// calling thread's open edit transaction (archive_exception 14 otherwise);
// reads on any thread, in the calling thread's view.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageHandle.h"

#include <QtCore/qglobal.h>

#include <map>

namespace UsageTracker {

// Library function id -> project Function object number.
using LibraryFunctionMap = std::map<qint32, qint32>;

// Refills the free set from the Functions of array 1 (committed view): all
// of 32 to 127 free except the numbers a Function holds. Numbers of 128 and
// more do not fit the set and are written to the debug output.
LX_ENGINE_EXPORT void rebuildFunctionUsage();

// The lowest free function number, now taken in the writable record; -1
// (nothing changed) when none is free.
LX_ENGINE_EXPORT qint32 takeFreeFunctionNumber();

// How many function numbers are free.
LX_ENGINE_EXPORT qint32 freeFunctionNumberCount();

// Maps library function `libraryId` to project Function `function`
// (inserting or overwriting).
LX_ENGINE_EXPORT void setLibraryFunction(qint32 libraryId, qint32 function);

// The library map; empty when the record is absent.
LX_ENGINE_EXPORT UsageHandle<LibraryFunctionMap> functionIndex();

} // namespace UsageTracker
