#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for SECONDS seconds, side by side, seeded with the lines and the
# whole scripts of tests/scripts and examples (and the bitmap target with the pictures of
# tests/fuzz/seeds and examples). Prints each target's executions and coverage;
# fails when a target finds a crash, a hang or a broken check (the input is kept in
# build-fuzz/artifacts/). The corpus each run finds is kept in build-fuzz/corpus/ for the next.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default 30 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/ensure-packages.sh
ensure_native_build
ensure_sanitizer_build

seconds=${1:-30}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2; }
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(fuzz_line fuzz_script fuzz_bitmap)

jobs=$(nproc 2>/dev/null || echo 2)
out=$root/build-fuzz
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTAVRIN_FUZZ=ON -DTAVRIN_TESTS=OFF -DTAVRIN_BENCH=OFF >/dev/null
cmake --build "$out" -j"$jobs" --target "${targets[@]}"

# Seeds: every line of the scripts for the line target, every script for the script target.
rm -rf "$out/seeds"
mkdir -p "$out/seeds/fuzz_line" "$out/seeds/fuzz_script" "$out/seeds/fuzz_bitmap" \
    "$out/artifacts" "$out/logs"
cp tests/fuzz/seeds/fuzz_bitmap/*.bmp examples/*.bmp "$out/seeds/fuzz_bitmap/"
n=0
for script in tests/scripts/*.tvr tests/scripts/lib/*.tvr examples/*.tvr; do
    cp "$script" "$out/seeds/fuzz_script/$(basename "$(dirname "$script")")-$(basename "$script")"
    while IFS= read -r line || [[ -n $line ]]; do
        printf '%s' "${line%$'\r'}" >"$out/seeds/fuzz_line/$n"
        n=$((n + 1))
    done <"$script"
done

run() {  # run TARGET: libFuzzer's own output goes to the log
    local target=$1
    local work=$out/run/$target
    # The dictionary holds the words of scripts.
    local dict=(-dict="$root/tests/fuzz/tavrin.dict")
    [[ $target != fuzz_bitmap ]] || dict=()
    rm -rf "$work"
    mkdir -p "$work" "$out/corpus/$target"
    (cd "$work" && UBSAN_OPTIONS=print_stacktrace=1 "$out/tests/fuzz/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "${dict[@]}" -artifact_prefix="$out/artifacts/$target-" \
        "$out/corpus/$target" "$out/seeds/$target") >"$out/logs/$target.log" 2>&1
}

declare -A pids
for target in "${targets[@]}"; do
    run "$target" &
    pids[$target]=$!
done
failed=0
for target in "${targets[@]}"; do
    status=0
    wait "${pids[$target]}" || status=$?
    log=$out/logs/$target.log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
    cov=$(sed -E -n 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
    ft=$(sed -E -n 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
    corp=$(sed -E -n 's/.* corp: ([0-9]+).*/\1/p' <<<"$last")
    echo "$target: ${runs:-?} executions in $seconds s, cov ${cov:-?}, ft ${ft:-?}," \
        "corpus ${corp:-?} inputs"
    if [[ $status -ne 0 ]]; then
        echo "$target FAILED (status $status); its log, $log, ends:" >&2
        tail -n 40 "$log" >&2
        failed=1
    fi
done
[[ $failed -eq 0 ]] || exit 1
echo "Fuzzing found nothing."
