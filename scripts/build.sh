#!/usr/bin/env bash
# Sets up the machine (scripts/setup.sh), then configures and builds the whole
# tree with Ninja on every core. Usage: scripts/build.sh [build-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/scripts/setup.sh" "$build"
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
