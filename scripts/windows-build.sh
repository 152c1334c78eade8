#!/usr/bin/env bash
# Configures build-windows/, the cross build for 64-bit Windows with the
# toolkit that scripts/windows-toolkit.sh keeps in its cache, and builds the
# targets given (the tests are configured too: the Windows stage of
# scripts/test.sh, the package and the display-scale checks share the tree).
# Environment: JOBS (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
toolkit=$(JOBS=$jobs scripts/windows-toolkit.sh | tail -n 1)
dir=build-windows
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
      -DWX_CONFIG="$toolkit/bin/wx-config" -DPITMAZE_GUI=ON -DPITMAZE_TESTS=ON >/dev/null
cmake --build "$dir" -j"$jobs" --target "$@"
