#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once in a normal build, then again
# under AddressSanitizer and UndefinedBehaviorSanitizer; between the two, a bounded
# fuzzing run of the drawing-file reader.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
jobs="${JOBS:-$(nproc)}"

bash scripts/setup.sh

echo "== build (RelWithDebInfo)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTZPRINT_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== the library installed, a program built on it, the Debian package"
bash scripts/package-check.sh build

echo "== tzprint as another project's subproject"
cmake -S tests/subproject -B build-subproject -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-subproject -j"$jobs" --target outer
./build-subproject/outer examples/planning.dxf

if [ -f scripts/fuzz.sh ]; then
  echo "== fuzzing the drawing-file reader"
  FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash scripts/fuzz.sh
fi

echo "== build (address and undefined-behaviour sanitizers)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTZPRINT_SANITIZE=ON -DTZPRINT_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

