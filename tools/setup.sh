#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12, and fetches
# the libpng source that the Windows build compiles for the target.
# Safe to run again: it only does what is still missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  cmake ninja-build g++ dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev zlib1g-dev
  clang libclang-rt-14-dev
  g++-mingw-w64-i686 mingw-w64-i686-dev libz-mingw-w64-dev
  wine wine32:i386 wine64
  xvfb xdotool x11-utils imagemagick libx11-dev libxtst-dev
  openbox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_ dpkg --add-architecture i386
fi
if [ ${#missing[@]} -gt 0 ]; then
  sudo_ apt-get update -qq
  sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# libpng for the target: Debian's source package (upstream tarball plus
# Debian's patches), unpacked into the tree once.
deps="$top/.deps"
png_src="$deps/libpng"
if [ ! -f "$png_src/CMakeLists.txt" ]; then
  # Source entries for the same archive as the binary ones.
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        sudo_ tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
        sudo_ tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    fi
  fi
  sudo_ apt-get update -qq
  rm -rf "$deps/fetch" && mkdir -p "$deps/fetch"
  (cd "$deps/fetch" && apt-get source -qq libpng1.6/bookworm >/dev/null 2>&1)
  dir=$(find "$deps/fetch" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
  [ -n "$dir" ] && [ -f "$dir/CMakeLists.txt" ] || { echo "setup: could not unpack the libpng source" >&2; exit 1; }
  rm -rf "$png_src" && mv "$dir" "$png_src" && rm -rf "$deps/fetch"
fi
