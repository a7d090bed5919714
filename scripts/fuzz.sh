#!/usr/bin/env bash
# Builds the drawing-file reader's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer with enumerations) in its own build folder and runs it for a
# bounded time on the seed corpus in tests/fuzz/corpus. Exits non-zero when the fuzzer
# finds a fault. FUZZ_SECONDS sets the time, FUZZ_WORKERS the processes working at once
# (each fault found is left as crash-*, timeout-* or leak-* in FUZZ_ARTIFACTS), and
# FUZZ_SEEDS further folders of seed drawings.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD:-$top/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
workers="${FUZZ_WORKERS:-1}"
jobs="${JOBS:-$(nproc)}"
cmake -S "$top/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_dxf_reader
# New inputs go to a scratch folder, so the checked-in corpus stays as it is.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="${FUZZ_ARTIFACTS:-$build/artifacts}"
mkdir -p "$artifacts"
# Several workers: libFuzzer's fork mode, which goes on after a fault so that a long run
# collects every one; the run fails at the end if it left any.
parallel=()
if [ "$workers" -gt 1 ]; then parallel=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1); fi
before="$(ls "$artifacts" | wc -l)"
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./fuzz_dxf_reader "${parallel[@]}" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work" "$top/tests/fuzz/corpus" ${FUZZ_SEEDS:-}
after="$(ls "$artifacts" | wc -l)"
if [ "$after" -gt "$before" ]; then
  echo "fuzzing left $((after - before)) fault(s) in $artifacts" >&2
  exit 1
fi
