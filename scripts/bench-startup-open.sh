#!/usr/bin/env bash
# Builds the design program and its two application benchmarks (Release) in
# their own build folder, runs both and prints the two figures: the start-up
# to an idle primary window and the open (and close) of a 60,000-object
# project, each the median of several runs.
# Usage: scripts/bench-startup-open.sh [build-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
lua=${QUELBY_LUA_SOURCE_DIR:-$root/build/deps/lua5.3}
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUELBY_LUA_SOURCE_DIR="$lua" >/dev/null
cmake --build "$build" -j5 --target quelby_lanterix app_startup_bench app_project_open_bench
export QT_QPA_PLATFORM=offscreen TZ=Europe/London LC_ALL=C.UTF-8 LANG=C.UTF-8
# Icons the tree does not ship yet make the SVG reader warn once per button;
# the figures are easier to find without those lines.
export QT_LOGGING_RULES="qt.svg.warning=false${QT_LOGGING_RULES:+;$QT_LOGGING_RULES}"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/bin/app_startup_bench" --benchmark_out="$out/startup.json" --benchmark_out_format=json
"$build/bin/app_project_open_bench" --benchmark_out="$out/open.json" --benchmark_out_format=json

python3 - "$out/startup.json" "$out/open.json" <<'PY'
import json, sys

def runs(path, name):
    found = [b for b in json.load(open(path))["benchmarks"] if b.get("run_name", "").startswith(name)]
    median = next((b for b in found if b.get("aggregate_name") == "median"), None)
    rounds = [b for b in found if b.get("run_type") == "iteration"]
    if median is None or not rounds:
        sys.exit(f"{path}: no figures for {name} (did the benchmark fail?)")
    return median, rounds

start, _ = runs(sys.argv[1], "BM_StartupToIdlePrimaryWindow")
opened, rounds = runs(sys.argv[2], "BM_OpenAndCloseProject")
print()
print(f"Start-up to idle primary window: {start['real_time']:.0f} ms "
      f"(median of {start['repetitions']} starts)")
print(f"Open of a {opened['objects']:.0f}-object project: {opened['real_time']:.0f} ms "
      f"(median of {opened['repetitions']} rounds; first round {rounds[0]['real_time']:.0f} ms; "
      f"close {opened['close_ms']:.0f} ms; file {opened['file_MB']:.1f} MB)")
PY
