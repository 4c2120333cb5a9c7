# Sourced by the end-to-end tests: runs tavrin.exe and the probe on one Wine virtual desktop.
# Expects: E2E_BIN (the folder of tavrin.exe and probe.exe), E2E_PREFIX (the Wine prefix),
# E2E_WORK (a folder for this test's files), and optionally E2E_WINE and E2E_WINESERVER.

export WINEPREFIX=$E2E_PREFIX
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE=${E2E_WINE:-wine}
WINESERVER=${E2E_WINESERVER:-wineserver}
# Every program of the prefix starts on this desktop, so that they see each other's windows.
E2E_DESKTOP=Tavrin
E2E_SCREEN=1024x768
# ImageMagick, for the screenshot (its -im6.q16 names first: a plain "convert" may be another).
E2E_CONVERT=${E2E_CONVERT:-$(command -v convert-im6.q16 || command -v magick || true)}
E2E_IMPORT=${E2E_IMPORT:-$(command -v import-im6.q16 || command -v import || true)}
# How long a window or a box may take to come (the splash alone takes two seconds).
E2E_TIMEOUT_MS=20000

tavrin_pid=""
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Creates the prefix once; later tests reuse it.
ensure_prefix() {
    local stamp=$E2E_PREFIX/.tavrin-ready
    [[ -e $stamp ]] && return 0
    rm -rf "$E2E_PREFIX"
    mkdir -p "$(dirname "$E2E_PREFIX")"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$E2E_DESKTOP" /f >/dev/null
    "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$E2E_DESKTOP" /d "$E2E_SCREEN" \
        /f >/dev/null
    "$WINESERVER" -w
    [[ -d $E2E_PREFIX/drive_c ]] || { echo "could not create the Wine prefix" >&2; return 1; }
    touch "$stamp"
}

# Ends every program of the prefix, so that the next test starts on a fresh desktop.
stop_wine() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
}

# A fresh working folder for the test, made current: tavrin.exe starts in it.
enter_work() {
    rm -rf "$E2E_WORK"
    mkdir -p "$E2E_WORK"
    cd "$E2E_WORK" || exit 1
}

# Writes a script file with CR LF line ends from the lines given.
write_script() {
    local file=$1
    shift
    printf '%s\r\n' "$@" >"$file"
}

# Starts tavrin.exe with the arguments in the background.
start_tavrin() {
    "$WINE" "$E2E_BIN/tavrin.exe" "$@" >>"$E2E_WORK/tavrin.log" 2>&1 &
    tavrin_pid=$!
}

probe() {
    "$WINE" "$E2E_BIN/probe.exe" "$@"
}

# Waits for tavrin.exe to end on its own and checks its exit status.
expect_exit() {
    local expected=${1:-0} i status
    for ((i = 0; i < 300; i++)); do
        kill -0 "$tavrin_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$tavrin_pid" 2>/dev/null; then
        fail "tavrin.exe did not end"
        return
    fi
    status=0
    wait "$tavrin_pid" || status=$?
    [[ $status -eq $expected ]] || fail "tavrin.exe ended with $status, expected $expected"
    tavrin_pid=""
}

# expect_equal WHAT ACTUAL EXPECTED
expect_equal() {
    if [[ $2 != "$3" ]]; then
        fail "$1: got '$2', expected '$3'"
    fi
}

# The value of "KEY: value" in a report of the probe.
report_field() {
    sed -n "s/^$1: //p" <<<"$2"
}

# Waits for a message box and checks its caption, text and buttons.
# expect_box CAPTION TEXT BUTTONS [ICON]   (TEXT with \n for line feeds)
expect_box() {
    local report
    if ! report=$(probe box "$E2E_TIMEOUT_MS"); then
        fail "no message box came (expected '$2')"
        return 1
    fi
    expect_equal "box caption" "$(report_field caption "$report")" "$1"
    expect_equal "box text" "$(report_field text "$report")" "$2"
    expect_equal "box buttons" "$(report_field buttons "$report")" "$3"
    [[ -z ${4:-} ]] || expect_equal "box icon" "$(report_field icon "$report")" "$4"
}

# Fields of a probe window line: handle, visible, iconic, rectangle, class, title.
window_field() {
    cut -f "$1" <<<"$2"
}

finish() {
    if [[ -n $tavrin_pid ]] && kill -0 "$tavrin_pid" 2>/dev/null; then
        fail "tavrin.exe still runs at the end"
        echo "--- windows:" >&2
        probe list >&2 || true
    fi
    stop_wine
    if ((failures)); then
        [[ -s $E2E_WORK/tavrin.log ]] && { echo "--- tavrin.exe output:" >&2; cat "$E2E_WORK/tavrin.log" >&2; }
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "passed"
}
