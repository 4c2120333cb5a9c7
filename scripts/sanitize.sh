#!/usr/bin/env bash
# Builds the native tests a second time with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) in build-asan/ and runs them. The first report aborts the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_native_build
ensure_sanitizer_build

jobs=$(nproc 2>/dev/null || echo 2)
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 keeps the instrumented tests quick and their reports exact.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-O1 $sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DTAVRIN_WINE_TESTS=OFF -DTAVRIN_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^wine\.'
echo "Sanitizer tests passed."
