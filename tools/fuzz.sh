#!/usr/bin/env bash
# Fuzzes the PNG decoder for the given number of seconds (60 by default),
# from the seeds in fuzz/corpus; new inputs gather in build/fuzz/corpus. An
# input that crashes, trips a sanitizer or asks for more than 256 MB is
# written to build/fuzz/findings/: once fixed, add it to fuzz/corpus and to
# tests/png_decode_test.cpp.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-60}
bash tools/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus build/fuzz/findings
build/fuzz/fuzz/png_decode_fuzz -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=256 -malloc_limit_mb=256 -dict=fuzz/png.dict \
  -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus fuzz/corpus
