#!/usr/bin/env bash
# Time per line of tavrin.exe in batch mode under Wine against tavrin-run, on the workloads of
# bench/interp_bench.cpp:   bench/wine_bench.sh [BUILD]
# BUILD is the native build folder (default: build), whose tavrin-run and mingw-w64 tavrin.exe
# (BUILD/win, made by the Wine tests' cross-build) are timed. tavrin.exe runs in a Wine prefix
# of its own (BUILD/wine-bench) on a virtual desktop of a virtual X screen.
#
# The workloads run SCALE times as long as there (WINE_BENCH_SCALE, default 10), so that the
# lines' time stands well clear of the start-up's jitter: the splash ends on a clock tick of
# about 16 ms. tavrin.exe's time per line is the wall time of a run less that of a script holding
# only END (start-up and splash), over the lines run less END's one; tavrin-run's is its --stats
# time over its lines, and the line counts are those of tavrin-run --stats. Loading a script's
# text takes time of its own (the editor lays out every line), so each workload also runs with
# END as its first line: that run less the END-only run is the load, and the time per line
# without the load is figured from it. Every time is the least of WINE_BENCH_REPS runs (default
# 3); WINE_BENCH_EXE times another tavrin.exe.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd) || build=${1:-$root/build}

skip() {
    echo "tavrin.exe under Wine: not measured ($*)"
    exit 0
}

if [[ -z ${WINE_BENCH_IN_X:-} ]]; then
    command -v wine >/dev/null && command -v wineserver >/dev/null || skip "no Wine"
    [[ -f $build/CMakeCache.txt ]] || skip "no build in $build"
    targets=(tavrin-run)
    if [[ -z ${WINE_BENCH_EXE:-} ]]; then
        grep -q '^TAVRIN_WINE_TESTS:BOOL=ON' "$build/CMakeCache.txt" ||
            skip "$build has no Windows cross-build"
        targets+=(tavrin_windows)
    fi
    out=$(cmake --build "$build" --target "${targets[@]}" 2>&1) ||
        { echo "$out" >&2; skip "the build failed"; }
    if command -v xvfb-run >/dev/null; then
        exec env WINE_BENCH_IN_X=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build"
    fi
    [[ -n ${DISPLAY:-} ]] || skip "no display and no xvfb-run"
    exec env WINE_BENCH_IN_X=1 bash "$0" "$build"
fi

exe=${WINE_BENCH_EXE:-$build/win/tavrin.exe}
[[ -f $exe ]] || skip "no $exe"
reps=${WINE_BENCH_REPS:-3}
scale=${WINE_BENCH_SCALE:-10}
# The prefix set-up and the helpers of the end-to-end tests.
export E2E_PREFIX=$build/wine-bench/prefix
export E2E_WORK=$build/wine-bench/work
source "$root/tests/e2e/lib.sh"
ensure_prefix || skip "no Wine prefix"
enter_work
trap stop_wine EXIT
export TAVRIN_WIN_INI=$E2E_WORK/WIN.INI
export TAVRIN_DRIVE_C=$E2E_WORK

# The scripts of bench/interp_bench.cpp, their loops SCALE times as long.
# NAME.TVR: the lines given, then END; NAME_LOAD.TVR: END, then the same lines.
script() {
    local name=$1
    shift
    printf '%s\r\n' "$@" END >"$name.TVR"
    printf '%s\r\n' END "$@" >"${name}_LOAD.TVR"
}
goto_script() {
    local name=$1 comments=$2 i lines=()
    for ((i = 0; i < comments; i++)); do
        lines+=(";$((i % 10))")
    done
    script "$name" "${lines[@]}" '!K = 0' ':Top' '!K = !K + 1' \
        "IF !K < $((500000 * scale)) THEN GOTO Top"
}
printf 'END\r\n' >END.TVR
script COUNT "FOR !O = 1 TO $((200 * scale))" 'FOR #I = 1 TO 10000' '#K = #K + 1' 'NEXT' \
    '#K = 0' 'NEXT'
script COMPARE '$A = "Yes"' "FOR !O = 1 TO $((200 * scale))" 'FOR #I = 1 TO 10000' \
    'IF $A EI "yes" THEN #K = 1' 'NEXT' 'NEXT'
goto_script GOTO_SHORT 6
goto_script GOTO_LONG 4996
script ASSIGN "FOR !I = 1 TO $((1000000 * scale))" \
    '$A = "a quoted text assigned again and again"' 'NEXT'
workloads=(COUNT COMPARE GOTO_SHORT GOTO_LONG ASSIGN)
declare -A title=([COUNT]='(1) counting loop, #K = #K + 1'
    [COMPARE]='(2) string compare, IF $A EI "yes"' [GOTO_SHORT]='(3) GOTO loop, 10-line script'
    [GOTO_LONG]='(3) GOTO loop, after 5000 comments' [ASSIGN]='(4) string assignment')
scripts=(END)
for name in "${workloads[@]}"; do
    scripts+=("$name" "${name}_LOAD")
done

now() { date +%s.%N; }
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

# tavrin-run: the lines and the seconds of the run, from --stats.
declare -A lines native wine
for name in "${scripts[@]}"; do
    for ((r = 0; r < reps; r++)); do
        stats=$("$build/tavrin-run" --stats "$name.TVR" 2>&1 >/dev/null </dev/null) ||
            { echo "tavrin-run failed on $name.TVR: $stats" >&2; exit 1; }
        lines[$name]=$(awk '{ print $2 }' <<<"$stats")
        native[$name]=$(least "$(awk '{ print $4 }' <<<"$stats")" "${native[$name]:-}")
    done
done

# tavrin.exe: the wall time of the whole program. The server stays up between runs, and one
# run beforehand starts the desktop, so that every run starts alike.
"$WINESERVER" -p
"$WINE" "$exe" END.TVR >/dev/null 2>&1
for ((r = 0; r < reps; r++)); do
    for name in "${scripts[@]}"; do
        start=$(now)
        if ! timeout 600 "$WINE" "$exe" "$name.TVR" >>tavrin.log 2>&1; then
            echo "tavrin.exe failed or hung on $name.TVR" >&2
            exit 1
        fi
        took=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
        wine[$name]=$(least "$took" "${wine[$name]:-}")
    done
done

printf 'tavrin.exe under Wine in batch mode against tavrin-run: ns per line, least of %d runs,\n' \
    "$reps"
printf 'the loops %d times as long as in the benchmark above\n' "$scale"
printf '(start-up and splash of tavrin.exe, %.0f ms, taken off; "load": the time to load the\n' \
    "$(awk -v e="${wine[END]}" 'BEGIN { print e * 1000 }')"
printf 'script, taken off as well in the last two columns)\n'
printf '%-36s %8s %10s %10s %6s %8s %10s %6s\n' workload lines tavrin-run tavrin.exe ratio \
    "load ms" "w/o load" ratio
worst=0
worst_net=0
for name in "${workloads[@]}"; do
    read -r n w ratio load nn nw net < <(awk -v l="${lines[$name]}" -v l0="${lines[END]}" \
        -v r="${native[$name]}" -v r0="${native[END]}" -v rl="${native[${name}_LOAD]}" \
        -v e="${wine[$name]}" -v e0="${wine[END]}" -v el="${wine[${name}_LOAD]}" 'BEGIN {
            n = (r - r0) * 1e9 / (l - l0); w = (e - e0) * 1e9 / (l - l0)
            nn = (r - rl) * 1e9 / (l - l0); nw = (e - el) * 1e9 / (l - l0)
            printf "%.1f %.1f %.2f %.0f %.1f %.1f %.2f\n", n, w, w / n, (el - e0) * 1000, nn, nw,
                nw / nn }')
    printf '%-36s %8s %10s %10s %6s %8s %10s %6s\n' "${title[$name]}" "${lines[$name]}" "$n" "$w" \
        "$ratio" "$load" "$nw" "$net"
    worst=$(awk -v a="$ratio" -v b="$worst" 'BEGIN { print (a > b) ? a : b }')
    worst_net=$(awk -v a="$net" -v b="$worst_net" 'BEGIN { print (a > b) ? a : b }')
done
printf 'worst ratio tavrin.exe/tavrin-run: %s (%s without the load)\n' "$worst" "$worst_net"
