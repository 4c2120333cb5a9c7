#!/usr/bin/env bash
# Builds and runs the interpreter benchmark (figures as lines per second and ratios).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_native_build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tavrin_bench -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
exec build/bench/tavrin_bench
