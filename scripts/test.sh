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
#                   as leaks of the system libraries; their leaks are
#                   checked apart, in the same tree: one editing session
#                   on the real main window under LeakSanitizer
#                   (scripts/leaks.sh)
#   3. build-fuzz/  every fuzz target for 30 seconds (scripts/fuzz.sh)
#   4. build-lint/  clang-tidy and cppcheck over the program's sources
#                   (scripts/lint.sh); the tree is only configured, for its
#                   compile commands
#   5. build-windows/  the Windows build, cross-compiled, tested under Wine:
#                   the core tests, pitmaze-tool.exe against the Linux
#                   build's output, the editor's start, the setup
#                   installed, started and uninstalled in a Wine prefix of
#                   its own (scripts/windows-tests.sh; the toolkit is cached)
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test || exit 1

jobs=$(nproc)
passed=0
failed=0
failed_stages=()
timings=()

# Runs one stage and notes its outcome and wall time (shown at the end).
stage() {
  local name=$1
  shift
  echo "=== $name"
  local start=$SECONDS status=0
  "$@" || status=$?
  timings+=("$(printf '%5ds  %s%s' $((SECONDS - start)) "$name" "$([ "$status" -eq 0 ] || echo ' (failed)')")")
  if [ "$status" -eq 0 ]; then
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

# The options are those of scripts/leaks.sh, which then reuses the tree.
build_sanitized() {
  cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPITMAZE_SANITIZE=ON -DPITMAZE_TESTS=ON -DPITMAZE_GUI=ON &&
  cmake --build build-asan -j"$jobs"
}

# The tests that open GTK windows or start the toolkit's GUI (the first
# window on two screens, the editor in each language, the menus' mnemonics).
# A new test of that kind belongs here; any other test runs with leak
# detection.
gtk_tests='^(gui|gui_first_window_.*|gui_language_.*|menu_mnemonics|e2e)$'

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
  stage "leak session" env PITMAZE_ASAN_BUILD=build-asan scripts/leaks.sh
else
  failed=$((failed + 3)); failed_stages+=("sanitizer tests and leak session (not run)")
fi

stage "fuzz" scripts/fuzz.sh 30

stage "lint" scripts/lint.sh

stage "windows" env JOBS="$jobs" scripts/windows-tests.sh

echo "=== wall time of each stage"
printf '%s\n' "${timings[@]}"
printf '%5ds  in all\n' "$SECONDS"
if [ "$failed" -ne 0 ]; then
  echo "failed: ${failed_stages[*]}"
fi
echo "test.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
