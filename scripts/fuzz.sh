#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz and runs each one for the
# given number of seconds (default 30) on a scratch copy of its committed
# seed corpus, so the corpus in fuzz/corpus never grows; as many targets at
# a time as there are processors. Fails when a target crashes; its input is
# left in the scratch folder, named in the output.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac

targets=(fuzz_level_stream fuzz_level_file fuzz_offsets_text fuzz_offsets_config fuzz_rom_save
         fuzz_level_text fuzz_ips_patch fuzz_bps_patch fuzz_save_fixed_point)

# The level stream of 50 levels can take up to 8132 bytes.
max_len() {
  case "$1" in
    fuzz_level_stream) echo 8200 ;;
    fuzz_save_fixed_point) echo 8400 ;;
    fuzz_level_text|fuzz_rom_save) echo 16384 ;;
    *) echo 4096 ;;
  esac
}

jobs=$(nproc)
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPITMAZE_FUZZ=ON -DPITMAZE_GUI=OFF -DPITMAZE_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pitmaze-fuzz.XXXXXX")

# One target for the given time, in its own scratch folder with its log;
# "failed" is there unless the target ran to its end.
fuzz_one() {
  local target=$1 work="$scratch/$1"
  mkdir -p "$work/corpus" "$work/artifacts"
  touch "$work/failed"
  cp fuzz/corpus/"$target"/* "$work/corpus/"
  local dict=()
  [ -f fuzz/"$target".dict ] && dict=(-dict=fuzz/"$target".dict)
  # Leaks are real findings here: the targets free everything they make.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  TMPDIR="$work" \
  build-fuzz/fuzz/"$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1 && rm "$work/failed"
}

# A target runs on one processor: as many run side by side as there are
# processors, each for its full time.
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  echo "== $target: ${seconds}s"
  fuzz_one "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  work="$scratch/$target"
  echo "== $target"
  if [ ! -e "$work/failed" ]; then
    grep -E '^#[0-9]+.*DONE' "$work/log" | tail -1 || true
    grep -E '^stat::number_of_executed_units' "$work/log" || true
  else
    tail -40 "$work/log" || true
    echo "!! $target failed; crashing input and log kept in $work" >&2
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -eq 0 ]; then
  rm -rf "$scratch"
  echo "fuzz: ${#targets[@]} passed, 0 failed"
else
  echo "fuzz: $(( ${#targets[@]} - ${#failed[@]} )) passed, ${#failed[@]} failed (${failed[*]})"
  exit 1
fi
