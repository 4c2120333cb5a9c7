#!/usr/bin/env bash
# tavrin-run --check over every script of the folders given: each NAME.tvr must report what
# NAME.check beside it lists (nothing when there is none), and exit 1 exactly when that has an
# error.
set -uo pipefail
runner=$(realpath "$1")
shift
failures=0
for dir in "$@"; do
    for script in "$dir"/*.tvr; do
        name=$(basename "$script")
        expected=${script%.tvr}.check
        want=""
        [[ -f $expected ]] && want=$(cat "$expected")
        want_status=0
        grep -q ': error: ' <<<"$want" && want_status=1
        out=$(cd "$dir" && "$runner" --check "$name" </dev/null)
        status=$?
        if [[ $status -ne $want_status || $out != "$want" ]]; then
            echo "FAIL $script: status $status (want $want_status)"
            diff <(echo "$want") <(echo "$out")
            failures=$((failures + 1))
        fi
    done
done
exit $((failures > 0))
