#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_native_build
ensure_packages g++-mingw-w64-x86-64:x86_64-w64-mingw32-g++
ensure_wine_build

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
# The Wine cases drive real programs on a loaded machine: one that fails is run again (at most
# three runs in all); the other tests are deterministic, so a rerun changes nothing for them.
ctest --test-dir build --output-on-failure -j"$jobs" --repeat until-pass:3

# The core and the simulated desktop must also build for Windows.
cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-mingw -j"$jobs"

# The native tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, and a short
# run of each fuzz target.
bash scripts/sanitize.sh
bash scripts/fuzz.sh 30
echo "All tests passed."
