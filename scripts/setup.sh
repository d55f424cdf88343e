#!/usr/bin/env bash
# Installs, from Debian, every package that building, running and testing the
# system needs, and fetches the Lua 5.3 source package that the build compiles
# with 32-bit numbers. A second run finds everything in place and changes nothing.
#
# Usage: scripts/setup.sh [build-folder]      (default: ./build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
lua_dir=$build/deps/lua5.3

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config dpkg-dev git
    # Qt 6 with the QML modules, SQLite driver and tools; Qt 5 for the USB-Ethernet service
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev
    qt6-declarative-dev qt6-declarative-dev-tools
    qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick
    qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-templates
    qml6-module-qtquick-window qml6-module-qtquick-shapes qml6-module-qt5compat-graphicaleffects
    qt6-svg-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-5compat-dev libqt6sql6-sqlite libgl-dev
    qtbase5-dev
    # media, archives, formats
    libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
    libboost1.81-dev libboost-json1.81-dev
    libarchive-dev libcmark-dev libfmt-dev zlib1g-dev libsecret-1-dev
    # OpenCL on the CPU
    opencl-headers ocl-icd-opencl-dev pocl-opencl-icd
    # tests, benchmarks and the outside tools the tests check formats with
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth sqlite3 tshark libarchive-tools python3 openssl iproute2
    # fonts the program and its projects name
    fonts-noto-core fonts-liberation2 fonts-dejavu-core fonts-crosextra-carlito fonts-crosextra-caladea
)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

apt_updated=0
apt_update() {
    if [ "$apt_updated" -eq 0 ]; then
        as_root apt-get update
        apt_updated=1
    fi
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    apt_update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# apt-get source needs a deb-src entry; a fresh machine has none, so mirror the
# system's own Debian entries.
ensure_source_entries() {
    if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    local added=/etc/apt/sources.list.d/quelby-deb-src
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$added.sources" >/dev/null
    else
        grep -hE '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' | as_root tee "$added.list" >/dev/null
    fi
    apt_updated=0
}

if [ ! -f "$lua_dir/src/luaconf.h" ]; then
    ensure_source_entries
    apt_update
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get source --only-source lua5.3)
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'lua5.3-*' | head -n 1)
    [ -n "$src" ] || { echo "setup: the lua5.3 source package did not unpack" >&2; exit 1; }
    mkdir -p "$(dirname "$lua_dir")"
    rm -rf "$lua_dir"
    mv "$src" "$lua_dir"
fi

echo "setup: all packages present; Lua 5.3 source in $lua_dir"
