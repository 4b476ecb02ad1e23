#!/usr/bin/env bash
# Sets up the machine and builds the Windows program (build/windows/app/counter.exe).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash tools/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows
