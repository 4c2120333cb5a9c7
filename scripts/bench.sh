#!/usr/bin/env bash
# Builds and runs the interpreter benchmark: tavrin-run against python3 and perl on the same
# loops, its start-up against dash's, and its peak memory (figures in docs/performance.md).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_native_build
ensure_packages dash:dash python3:python3 perl:perl
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tavrin_bench -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
build/bench/tavrin_bench

# Further benchmarks append their figures here: the Windows program's, where it is built.
if [[ -f bench/wine_bench.sh ]]; then
    bash bench/wine_bench.sh
fi
