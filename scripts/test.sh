#!/usr/bin/env bash
# Builds Pitmaze and runs the whole test suite (GUI tests under Xvfb when no
# display is available). Installs missing Debian packages first.
#
# Stages, each reported and counted at the end (a failed stage does not stop
# the ones that do not depend on it):
#   1. build/       the normal build (g++), then ctest, then the install
#                   check: cmake --install into a staging prefix and the
#                   installed tree checked (scripts/install_check.sh)
#   2. build-asan/  the same suite built with clang++ and AddressSanitizer +
#                   UndefinedBehaviorSanitizer, then ctest: every test with
#                   leak detection except those that run GTK windows (gui,
#                   e2e), whose font and session caches LeakSanitizer reports
#                   as leaks of the system libraries; leaks are checked
#                   apart from them (scripts/leaks.sh)
#   3. build-fuzz/  every fuzz target for 30 seconds (scripts/fuzz.sh)
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test || exit 1

jobs=$(nproc)
passed=0
failed=0
failed_stages=()

stage() {
  local name=$1
  shift
  echo "=== $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    failed_stages+=("$name")
    return 1
  fi
}

run_ctest() {
  local dir=$1
  shift
  if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir "$dir" --output-on-failure "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure "$@"
  fi
}

build_normal() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPITMAZE_TESTS=ON -DPITMAZE_GUI=ON &&
  cmake --build build -j"$jobs"
}

build_sanitized() {
  cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPITMAZE_SANITIZE=ON &&
  cmake --build build-asan -j"$jobs"
}

# The tests that open GTK windows. A new test of that kind belongs here;
# any other test runs with leak detection.
gtk_tests='^(gui|e2e)$'

sanitized_core_tests() (
  export ASAN_OPTIONS=detect_leaks=1
  run_ctest build-asan -E "$gtk_tests"
)

sanitized_gui_tests() (
  export ASAN_OPTIONS=detect_leaks=0
  run_ctest build-asan -R "$gtk_tests"
)

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if stage "build" build_normal; then
  stage "tests" run_ctest build
  stage "install check" scripts/install_check.sh build
else
  failed=$((failed + 2)); failed_stages+=("tests and install check (not run)")
fi

if stage "sanitizer build" build_sanitized; then
  stage "sanitizer core tests" sanitized_core_tests
  stage "sanitizer GUI tests" sanitized_gui_tests
else
  failed=$((failed + 2)); failed_stages+=("sanitizer tests (not run)")
fi

stage "fuzz" scripts/fuzz.sh 30

if [ "$failed" -ne 0 ]; then
  echo "failed: ${failed_stages[*]}"
fi
echo "test.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
