#pragma once

// Compiling the Lua script of a custom preset: the text becomes a precompiled
// chunk, and a discovery run of that chunk collects the properties the script
// declares (through `property(name, type, default ...)`).
//
// Project files come from anywhere, and every project load compiles every
// custom preset, so the run is sandboxed: the script gets only the base
// (without file access, `require`, binary loads, metatable setting or
// garbage-collector control), table, string (without the pattern matchers,
// whose backtracking no instruction budget can stop, and without `dump`),
// math and utf8 libraries; no io, os, package, debug or coroutine library.
// Text chunks only are ever accepted from the script; the one binary load is
// of the chunk just compiled here, in the private discovery state. The run is
// stopped after kInstructionBudget virtual-machine instructions, and each Lua
// state refuses memory beyond its cap, so a hostile project can neither run
// code outside the sandbox nor hang or exhaust the program while it opens.
//
// Thread: any; each call uses Lua states of its own.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/CustomPresetPropertyValue.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>

namespace CustomPresetScript {
// Virtual-machine instructions one discovery run may execute.
inline constexpr quint64 kInstructionBudget = 10'000'000;
// Bytes the compiling state may hold (the parser's working memory).
inline constexpr std::size_t kCompileMemoryCap = 64u << 20;
// Bytes the discovery state may hold.
inline constexpr std::size_t kDiscoveryMemoryCap = 16u << 20;
// The most properties a script may declare (the count `order` can hold).
inline constexpr std::size_t kMaxDeclarations = kMaxStoredCustomPresetValues;
} // namespace CustomPresetScript

// Clears both outputs; then compiles `source` (as UTF-8, chunk name "script")
// into `compiledChunk` (a Lua 5.3 precompiled chunk with debug information)
// and runs that chunk once, with the globals `width`, `height` and `frames`
// at 0, to collect the script's declarations into `properties`. The
// declarations are kept only when the run succeeds and the script defines a
// global function `pixel`.
//
// True whenever the source compiled, whether or not the discovery run
// succeeded; false (both outputs empty) when it does not compile or no Lua
// state could be made. A failing run reports nothing: there is no debugger to
// tell.
LX_ENGINE_EXPORT bool compileCustomPresetScript(const QString &source, QByteArray &compiledChunk,
                                                CustomPresetValues &properties);
