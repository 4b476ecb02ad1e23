#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the host tests
# (also under AddressSanitizer and UBSan) and the end-to-end tests of the
# Windows program under Wine on a virtual display.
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
