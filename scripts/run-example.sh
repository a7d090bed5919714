#!/usr/bin/env bash
# Sets up, builds and runs the main job on the shipped example: every print border of
# examples/planning.dxf composed into its sheet, written to out/planning-sheets.dxf, and the
# sheets plotted: out/planning-sheets.pdf (a page per sheet) and a PNG per sheet.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target tzprint
mkdir -p out
tzprint=./build/cli/tzprint
"$tzprint" inspect examples/planning.dxf
"$tzprint" compose examples/planning.dxf --template "A3图则模板" --all --set 项目名称=示例片区控制性详细规划 \
  -o out/planning-sheets.dxf
"$tzprint" inspect out/planning-sheets.dxf
"$tzprint" remarks examples/planning.dxf --template-file planning-remarks.dxf
"$tzprint" plot out/planning-sheets.dxf --all -o out/planning-sheets.pdf
"$tzprint" plot out/planning-sheets.dxf --all -o out/planning-sheets.png
