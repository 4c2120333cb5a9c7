#!/usr/bin/env bash
# Runs one end-to-end test of tavrin.exe under Wine, on a virtual X screen of its own:
#   run_case.sh BIN PREFIX WORK CASE
# BIN holds tavrin.exe, probe.exe and testapp.exe, PREFIX is the Wine prefix (made by the case
# "prefix"), WORK a folder for the test's files. E2E_WINE names the wine command, E2E_CONVERT
# ImageMagick's convert, E2E_ARTEFACTS where screenshots go. Exit status 77: skipped.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z ${E2E_IN_XVFB:-} ]]; then
    exec env E2E_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
if [[ $# -ne 4 ]]; then
    echo "usage: run_case.sh BIN PREFIX WORK CASE" >&2
    exit 2
fi
export E2E_BIN=$1
export E2E_PREFIX=$2
export E2E_WORK=$3
case=$4
source "$here/lib.sh"
source "$here/cases.sh"
source "$here/cases_windows.sh"
source "$here/cases_exchange.sh"

trap stop_wine EXIT
if [[ $case != prefix && ! -e $E2E_PREFIX/.tavrin-ready ]]; then
    echo "the Wine prefix $E2E_PREFIX is missing (the test wine.prefix makes it)" >&2
    exit 1
fi
"case_$case"
finish
