#!/usr/bin/env bash
# Sets up, builds and runs the main job on the shipped example, writing into out/.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}"
mkdir -p out
./build/platform/tz_smoke out/smoke.dxf
