#!/usr/bin/env bash
# Runs one script test: tavrin-run --json over NAME.tvr must print NAME.out (or the file given
# third) exactly, followed by a last line "exit N". The script's own comment lines may set the
# run:
#   ; args: OPTIONS      options before the script name (such as --answer No)
#   ; params: WORDS      words after the script name (its PARAMETERS)
set -euo pipefail
runner=$1
script=$2
dir=$(cd "$(dirname "$script")" && pwd)
name=$(basename "$script")
expected=$(realpath "${3:-${script%.tvr}.out}")
args=$(sed -n 's/^; args: //p' "$script" | head -n 1 | tr -d '\r')
params=$(sed -n 's/^; params: //p' "$script" | head -n 1 | tr -d '\r')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$dir"/. "$work"/
cd "$work"
set +e
# shellcheck disable=SC2086
TAVRIN_WIN_INI="$work/WIN.INI" "$runner" --json $args "$name" $params </dev/null >stdout.txt 2>stderr.txt
status=$?
set -e
echo "exit $status" >>stdout.txt
if ! diff -u "$expected" stdout.txt; then
    echo "--- stderr:"; cat stderr.txt
    exit 1
fi
