#!/usr/bin/env bash
# Times the editor's start-up against a bare toolkit program in the same
# run: pitmaze_startup (bench/startup_main.cpp) starts the editor, or an
# empty wxFrame of the editor frame's size, lets the window paint and
# closes it at the first idle time; hyperfine times whole runs of each, one
# after the other, and prints how many times slower the editor is. Builds
# in Release mode (build-bench/) and runs under Xvfb, a fresh server for
# the run, so that both programs meet the same display.
# Extra arguments go to hyperfine in place of the default --warmup 5
# --runs 60, e.g. scripts/startup.sh --warmup 10 --runs 200
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh dev

jobs=$(nproc)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPITMAZE_BENCH=ON -DPITMAZE_TESTS=OFF
cmake --build build-bench -j"$jobs" --target pitmaze_startup

startup=$PWD/build-bench/bench/pitmaze_startup
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  startup=$1
  shift
  size=$("$startup" size)
  echo "editor frame: ${size/ / x } pixels"
  [ $# -gt 0 ] || set -- --warmup 5 --runs 60
  hyperfine -N "$@" \
    --command-name "bare frame" "$startup bare $size" \
    --command-name editor "$startup editor"
' startup-run "$startup" "$@"
