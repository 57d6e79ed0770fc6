#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs each for SECONDS (default 20). Exits non-zero on the first crash, leak,
# undefined behaviour, out-of-memory or hang (an input that runs longer than FUZZ_TIMEOUT
# seconds, default 10). Up to FUZZ_PARALLEL targets run at once (default 1); FUZZ_TARGETS names
# a subset ("tmx picture"); FUZZ_BUILD_DIR builds elsewhere (default build-fuzz), so a long run
# can go on beside the test command's smoke. Each target's grown corpus stays in
# BUILD/fuzz/corpus/NAME and a failing input is saved in BUILD/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs="${JOBS:-$(nproc)}"
parallel="${FUZZ_PARALLEL:-1}"
timeout="${FUZZ_TIMEOUT:-10}"
all_targets="plist sheet tmx store stage json picture"
targets="${FUZZ_TARGETS:-$all_targets}"

build="${FUZZ_BUILD_DIR:-build-fuzz}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMERE_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

out="$build/fuzz"
mkdir -p "$out/artifacts" "$out/logs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
  local name="$1"
  mkdir -p "$out/corpus/$name"
  local log="$out/logs/$name.log"
  if "$out/fuzz_$name" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="$out/artifacts/$name-" \
      "$out/corpus/$name" "$out/seeds/$name" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz $name: clean, ${runs:-?} executions in ${seconds} s"
  else
    echo "fuzz $name: FAILED (log $log)" >&2
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -20 >&2 || true
    return 1
  fi
}

status=0
batch=()
flush() {
  for pid in "${batch[@]}"; do
    wait "$pid" || status=1
  done
  batch=()
}
for name in $targets; do
  run_one "$name" &
  batch+=("$!")
  if [ "${#batch[@]}" -ge "$parallel" ]; then
    flush
  fi
done
flush
exit "$status"
