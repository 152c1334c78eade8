#!/usr/bin/env bash
# The byte-safety property of the ROM save at length, outside CI: random
# ROMs, offsets and edits, each loaded, edited and saved twice, with every
# byte outside the written stream checked (tests/rom/rom_byte_safety_test.cpp).
# Usage: scripts/byte_safety.sh [runs] [seed]   (default 20000 runs, seed 1)
# The scratch files go to /dev/shm where there is one: every save flushes
# its file to disk.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20000}
seed=${2:-1}
case "$runs$seed" in
  *[!0-9]*) echo "usage: $0 [runs] [seed]" >&2; exit 2 ;;
esac

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPITMAZE_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)" --target pitmaze_core_tests

[ -w /dev/shm ] && export TMPDIR=/dev/shm
PITMAZE_BYTE_SAFETY_RUNS=$runs PITMAZE_BYTE_SAFETY_SEED=$seed \
  build/tests/pitmaze_core_tests --gtest_filter='RomByteSafetyTest.*'
