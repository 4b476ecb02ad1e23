#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the host tests
# (also under AddressSanitizer and UBSan), the end-to-end tests of the
# Windows program under Wine on a virtual display, and the PNG decoder's fuzz
# target over its corpus.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash tools/build.sh
cmake --preset host >/dev/null
cmake --build --preset host
cmake --preset host-asan >/dev/null
cmake --build --preset host-asan
ctest --preset host-asan
ctest --preset host
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
