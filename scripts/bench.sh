#!/usr/bin/env bash
# Builds the benchmarks in Release mode (build-bench/) and runs them; the
# level view benchmarks open the editor's window, under Xvfb when there is no
# display. The editor's start-up is timed apart, by scripts/startup.sh. Installs missing Debian packages first. Extra arguments go to the
# benchmark program, e.g. scripts/bench.sh --benchmark_filter=Canvas
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh dev

jobs=$(nproc)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPITMAZE_BENCH=ON -DPITMAZE_TESTS=OFF
cmake --build build-bench -j"$jobs" --target pitmaze_bench

# The machine and its load, for the figures of this run: the codec
# benchmarks show both codecs, the one the program runs and the plain one
# it replaced, so their ratio comes from one run on one machine.
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores, $(uname -sr)"
echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"

# Five runs of each benchmark; the table shows their mean, median and
# spread, which tells a quiet machine from a busy one.
args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@")
if [ -n "${DISPLAY:-}" ]; then
  build-bench/bench/pitmaze_bench "${args[@]}"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/pitmaze_bench "${args[@]}"
fi
echo "load average after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
