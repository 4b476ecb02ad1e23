#!/usr/bin/env bash
# Runs the model-based random test and the counting soak for as long as
# asked, on the simulated platform (host build, with sanitizers when
# COUNTER_ASAN=1).
#   tools/random_test.sh [events] [seed] [soak hours]
# A failure prints its seed and the sequence it shrank to.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
events=${1:-1000000}
seed=${2:-$(date +%s)}
hours=${3:-1000}
preset=host
[ "${COUNTER_ASAN:-0}" = 1 ] && preset=host-asan
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target unit_tests
echo "random test: $events events, seed $seed; soak: $hours simulated hours"
COUNTER_MODEL_EVENTS=$events COUNTER_MODEL_SEED=$seed COUNTER_SOAK_HOURS=$hours \
  "$top/build/$preset/tests/unit_tests" --gtest_filter='ModelBasedRandom.*:SoakTest.*'
