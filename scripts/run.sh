#!/usr/bin/env bash
# Sets up, builds and starts the design program; arguments after the build
# folder go to the program. Usage: scripts/run.sh [build-folder] [program arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
"$root/scripts/build.sh" "$build"
program=$build/bin/quelby_lanterix
if [ ! -x "$program" ]; then
    echo "Everything is built; the program quelby_lanterix does not exist yet, so there is nothing to start."
    exit 0
fi
exec "$program" "$@"
