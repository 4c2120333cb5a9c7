#!/usr/bin/env bash
# Runs a script (the example by default). With Wine and a display present it starts the Windows
# program, tavrin.exe, on it; otherwise the console runner, tavrin-run. Builds what is needed.
# Set TAVRIN_CONSOLE=1 to use the console runner even where Wine could run the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/ensure-packages.sh"
jobs=$(nproc 2>/dev/null || echo 2)
if [[ $# -eq 0 ]]; then
    set -- "$root/examples/hello.tvr"
fi

if [[ -z ${TAVRIN_CONSOLE:-} && -n ${DISPLAY:-} ]] && command -v wine >/dev/null 2>&1 &&
    command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1; then
    ensure_packages cmake:cmake make:make
    cmake -S "$root" -B "$root/build/win" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
    cmake --build "$root/build/win" --target tavrin -j"$jobs" >/dev/null
    script=$(winepath -w "$1" 2>/dev/null || echo "$1")
    shift
    exec env WINEDEBUG=-all wine "$root/build/win/tavrin.exe" "$script" "$@"
fi

ensure_native_build
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target tavrin-run -j"$jobs" >/dev/null
exec "$root/build/tavrin-run" "$@"
