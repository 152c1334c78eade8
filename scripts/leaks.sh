#!/usr/bin/env bash
# Runs one whole editing session of the editor (tests/leaks: load a ROM
# twice, paint, pick, export, import, count, save, close the window) under
# LeakSanitizer, in the clang build with AddressSanitizer that the sanitizer
# stages of scripts/test.sh use (build-asan/, configured with the same
# options, so after those stages there is nothing left to build), under
# Xvfb when there is no display. Only the system libraries' own leaks are
# suppressed (tests/leaks/lsan.supp). Exit status 0: the session passed and
# nothing leaked.
# Usage: [PITMAZE_ASAN_BUILD=DIR] scripts/leaks.sh [test options]
#   PITMAZE_ASAN_BUILD  the build tree to configure and use (default build-asan)
#   test options        passed to the session, e.g. --gtest_filter=...
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test

build=${PITMAZE_ASAN_BUILD:-build-asan}
# The same options as build_sanitized in scripts/test.sh.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPITMAZE_SANITIZE=ON -DPITMAZE_TESTS=ON -DPITMAZE_GUI=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target pitmaze_leak_session

# The slow unwinder: the system libraries have no frame pointers, and the
# suppressions need the whole stack of an allocation.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=40
export LSAN_OPTIONS=suppressions=$PWD/tests/leaks/lsan.supp:print_suppressions=1

session=("$build"/tests/leaks/pitmaze_leak_session "$@")
status=0
if [ -n "${DISPLAY:-}" ]; then
  "${session[@]}" || status=$?
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "${session[@]}" || status=$?
fi
if [ "$status" -eq 0 ]; then
  echo "leaks.sh: the session passed and LeakSanitizer found no leak of ours"
else
  echo "leaks.sh: failed (status $status): see the session's failures or the leak report above" >&2
fi
exit "$status"
