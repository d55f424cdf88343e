#!/usr/bin/env bash
# Builds lx_engine_tests with ThreadSanitizer in its own build folder and runs
# the usage tracker's concurrency test under it (queries on three threads
# while the GUI thread commits). Usage: scripts/tsan-usage.sh [build-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-tsan}
lua=${QUELBY_LUA_SOURCE_DIR:-$root/build/deps/lua5.3}
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELBY_TSAN=ON \
    -DQUELBY_LUA_SOURCE_DIR="$lua"
cmake --build "$build" -j5 --target lx_engine_tests
export QT_QPA_PLATFORM=offscreen TZ=Europe/London LC_ALL=C.UTF-8 LANG=C.UTF-8
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
"$build/bin/lx_engine_tests" --gtest_filter='UsageConcurrency*'
