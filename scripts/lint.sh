#!/usr/bin/env bash
# Static checks: clang-tidy (the checks chosen in .clang-tidy) over our own
# sources, using the compile commands of a clang build configured into
# build-lint (GUI, fuzz targets and benchmarks on; nothing is built), then
# cppcheck.
# Prints every finding and fails when either tool reports one, or when a
# tool cannot run (a missing tool, a file that does not compile). A stage of
# scripts/test.sh; its packages are in scripts/deps.sh test.
# The tree cannot be build-asan/ or build-fuzz/: neither has the benchmarks,
# and the fuzz option changes the compile options of the libraries.
# Usage: scripts/lint.sh
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test || exit 1

dirs=(level rom pack demogen gfx app ui tool fuzz bench)
jobs=$(nproc)

cmake -S . -B build-lint -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPITMAZE_GUI=ON -DPITMAZE_TESTS=ON -DPITMAZE_FUZZ=ON -DPITMAZE_BENCH=ON >/dev/null || exit 1

# Our translation units, from the compile commands (tests are left out:
# the test framework's macros are not ours to tidy).
mapfile -t sources < <(python3 - "${dirs[@]}" <<'PY'
import json, os, sys
root = os.getcwd()
wanted = tuple(d + "/" for d in sys.argv[1:])
seen = set()
for entry in json.load(open("build-lint/compile_commands.json")):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    if path.startswith(wanted) and path not in seen:
        seen.add(path)
        print(path)
PY
)
if [ ${#sources[@]} -eq 0 ]; then
  echo "lint: no sources found in build-lint/compile_commands.json" >&2
  exit 1
fi

echo "== clang-tidy: ${#sources[@]} files"
tidy_log=$(mktemp)
# clang-tidy's own exit status is not 0 when a file does not compile (its
# errors are then in the log too) and xargs's is not 0 when clang-tidy
# cannot be started at all.
printf '%s\n' "${sources[@]}" \
  | xargs -P "$jobs" -n 1 clang-tidy -p build-lint --quiet 2>/dev/null >"$tidy_log"
tidy_status=$?
# Each finding once (a header's finding repeats for every file that includes it).
tidy_findings=$(grep -E '^[^ ].*: (warning|error): ' "$tidy_log" | sort -u)
rm -f "$tidy_log"
tidy_count=0
if [ -n "$tidy_findings" ]; then
  printf '%s\n' "$tidy_findings"
  tidy_count=$(printf '%s\n' "$tidy_findings" | wc -l)
fi

echo "== cppcheck"
# The toolkit's macros: cppcheck's own wxwidgets library file describes
# them (event tables, wxIMPLEMENT_APP, wxT, ...). Without it every file with
# an event table stops at an "unknownMacro" error and is not checked at all,
# so no suppression is needed. Deliberate exceptions in our code are marked
# in place with "// cppcheck-suppress <id>" and a reason.
cppcheck_log=$(mktemp)
cppcheck --enable=warning,performance,portability --std=c++17 --inline-suppr \
         --library=wxwidgets --error-exitcode=1 --quiet -j "$jobs" \
         --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
         -I. "${dirs[@]}" 2>"$cppcheck_log"
cppcheck_status=$?
cppcheck_count=$(grep -c -E ': (error|warning|performance|portability|style): ' "$cppcheck_log" || true)
cat "$cppcheck_log"
rm -f "$cppcheck_log"

echo "lint: clang-tidy ${tidy_count} findings, cppcheck ${cppcheck_count} findings"
if [ "$tidy_status" -ne 0 ] && [ "$tidy_count" -eq 0 ]; then
  echo "lint: clang-tidy failed (xargs status $tidy_status) without a finding" >&2
fi
[ "$tidy_count" -eq 0 ] && [ "$tidy_status" -eq 0 ] && [ "$cppcheck_status" -eq 0 ]
