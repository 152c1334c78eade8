#!/usr/bin/env bash
# Builds Pitmaze and runs the whole test suite (GUI tests under Xvfb when no
# display is available). Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPITMAZE_TESTS=ON -DPITMAZE_GUI=ON
cmake --build build -j"$jobs"

run_ctest() {
  local dir=$1
  if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir "$dir" --output-on-failure
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure
  fi
}
run_ctest build
