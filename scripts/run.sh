#!/usr/bin/env bash
# Builds the console runner when needed and runs a script in it (the example by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/ensure-packages.sh"
ensure_native_build
if [[ ! -x $root/build/tavrin-run ]]; then
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$root/build" --target tavrin-run -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
else
    cmake --build "$root/build" --target tavrin-run >/dev/null
fi
if [[ $# -eq 0 ]]; then
    set -- "$root/examples/hello.tvr"
fi
exec "$root/build/tavrin-run" "$@"
