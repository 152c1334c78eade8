#!/usr/bin/env bash
# Static checks: clang-tidy (the checks chosen in .clang-tidy) over our own
# sources, using the compile commands of a clang build configured into
# build-lint (GUI, fuzz targets and benchmarks on; nothing is built), then
# cppcheck. The two run side by side, each on its share of the processors:
# clang-tidy through Debian's run-clang-tidy over the compile database.
# Prints every finding and fails when either tool reports one, or when a
# tool cannot run (a missing tool, a file that does not compile). A stage of
# scripts/test.sh; its packages are in scripts/deps.sh test.
# The tree cannot be build-asan/ or build-fuzz/: neither has the benchmarks,
# and the fuzz option changes the compile options of the libraries.
# Usage: scripts/lint.sh
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test || exit 1

dirs=(level rom pack demogen gfx document app ui tool fuzz bench tests/reference)
jobs=$(nproc)

# Without precompiled headers: nothing is built here, so there is none to
# load, and each unit must compile from its own includes.
cmake -S . -B build-lint -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
      -DPITMAZE_GUI=ON -DPITMAZE_TESTS=ON -DPITMAZE_FUZZ=ON -DPITMAZE_BENCH=ON >/dev/null || exit 1

# Our translation units, from the compile commands (tests are left out:
# the test framework's macros are not ours to tidy; the reference codec in
# tests/reference/ is plain code and is checked).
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

echo "== clang-tidy: ${#sources[@]} files; cppcheck"
# clang-tidy takes the longer: it gets every processor, cppcheck runs
# beside it with one.
tidy_jobs=$jobs
tidy_log=$(mktemp)
cppcheck_log=$(mktemp)
# run-clang-tidy takes the files as expressions matched against the paths
# in the compile database: each one anchored at the source folder.
root=$(pwd)
patterns=()
for source in "${sources[@]}"; do
  patterns+=("^$(printf '%s' "$root/$source" | sed 's/[][\\.*^$+?(){}|]/\\&/g')\$")
done
# run-clang-tidy's exit status is not 0 when a file does not compile (its
# errors are then in the log too) or clang-tidy cannot be started.
run-clang-tidy -p build-lint -j "$tidy_jobs" -quiet "${patterns[@]}" >"$tidy_log" 2>&1 &
tidy_pid=$!

# The toolkit's macros: cppcheck's own wxwidgets library file describes
# them (event tables, wxIMPLEMENT_APP, wxT, ...). Without it every file with
# an event table stops at an "unknownMacro" error and is not checked at all,
# so no suppression is needed. Deliberate exceptions in our code are marked
# in place with "// cppcheck-suppress <id>" and a reason.
cppcheck --enable=warning,performance,portability --std=c++17 --inline-suppr \
         --library=wxwidgets --error-exitcode=1 --quiet -j 1 \
         --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
         -I. "${dirs[@]}" 2>"$cppcheck_log"
cppcheck_status=$?
wait "$tidy_pid"
tidy_status=$?

echo "== clang-tidy"
# run-clang-tidy asks for coloured output: the colours go.
sed -i 's/\x1b\[[0-9;]*m//g' "$tidy_log"
# Each finding once (a header's finding repeats for every file that includes it).
tidy_findings=$(grep -E '^[^ ].*: (warning|error): ' "$tidy_log" | sort -u)
tidy_count=0
if [ -n "$tidy_findings" ]; then
  printf '%s\n' "$tidy_findings"
  tidy_count=$(printf '%s\n' "$tidy_findings" | wc -l)
fi
tidy_files=$(grep -c -E '^clang-tidy(-[0-9]+)? ' "$tidy_log" || true)
if [ "$tidy_files" -ne "${#sources[@]}" ]; then
  echo "lint: run-clang-tidy checked $tidy_files files, not ${#sources[@]}" >&2
  tidy_status=1
fi
if [ "$tidy_status" -ne 0 ] && [ "$tidy_count" -eq 0 ]; then
  tail -20 "$tidy_log" >&2
fi
rm -f "$tidy_log"

echo "== cppcheck"
cppcheck_count=$(grep -c -E ': (error|warning|performance|portability|style): ' "$cppcheck_log" || true)
cat "$cppcheck_log"
rm -f "$cppcheck_log"

echo "lint: clang-tidy ${tidy_count} findings, cppcheck ${cppcheck_count} findings"
if [ "$tidy_status" -ne 0 ] && [ "$tidy_count" -eq 0 ]; then
  echo "lint: clang-tidy failed (status $tidy_status) without a finding" >&2
fi
[ "$tidy_count" -eq 0 ] && [ "$tidy_status" -eq 0 ] && [ "$cppcheck_status" -eq 0 ]
