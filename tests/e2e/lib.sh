# Sourced by the end-to-end tests: runs tavrin.exe and the probe on one Wine virtual desktop.
# Expects: E2E_BIN (the folder of tavrin.exe, probe.exe and testapp.exe), E2E_PREFIX (the Wine
# prefix), E2E_WORK (a folder for this test's files), and optionally E2E_WINE and E2E_WINESERVER.

export WINEPREFIX=$E2E_PREFIX
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask. No sound drivers:
# there is no sound card, and ALSA would print lines of errors for every sound played.
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv=d"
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

# SHUTDOWN only records its ExitWindowsEx call here: no test may end the session.
export TAVRIN_EXITWINDOWS_LOG="Z:${E2E_WORK//\//\\}\\EXITWIN.LOG"

# The lines that start Wine's Notepad from a script and bring it to the front.
NOTEPAD_TITLE="Untitled - Notepad"
# shellcheck disable=SC2034 # for cases.sh
NOTEPAD_START=('RUN "notepad.exe"' "WAIT UNTIL \"$NOTEPAD_TITLE\" OPENS" "ACTIVATE \"$NOTEPAD_TITLE\"")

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

# Starts tavrin.exe (or the copy that E2E_TAVRIN names) with the arguments in the background.
start_tavrin() {
    "$WINE" "${E2E_TAVRIN:-$E2E_BIN/tavrin.exe}" "$@" >>"$E2E_WORK/tavrin.log" 2>&1 &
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

# Checks the fields of `probe state TITLE`, in this order, against the words given (yes or no,
# and "L T R B" for the rect); fields left out or given as "*" are not checked.
# expect_state WHAT TITLE [VISIBLE [ICONIC [ZOOMED [RECT]]]]
expect_state() {
    local what=$1 title=$2 report field expected i=0
    local fields=(visible iconic zoomed rect)
    shift 2
    if ! report=$(probe state "$title"); then
        fail "$what: no window titled '$title'"
        return 1
    fi
    for expected in "$@"; do
        field=${fields[i++]}
        [[ $expected == "*" ]] ||
            expect_equal "$what: $field of '$title'" "$(report_field "$field" "$report")" \
                "$expected"
    done
}

# The failure box of a handler's error on a line, answered Yes (go on).
# expect_failure TEXT LINE
expect_failure() {
    expect_box "Tavrin - Error" "$1 on line $2.  Continue with next line?" "Yes No" &&
        probe press Yes
}

# Puts the test program beside the scripts, where RUN "testapp.exe ..." finds it.
use_testapp() {
    cp "$E2E_BIN/testapp.exe" "$E2E_WORK/"
}

# Starts a program with WinExec from the probe: run_program "COMMAND LINE" SHOW. Its output goes
# to a file, as a started program keeps the probe's standard output open for as long as it runs.
run_program() {
    probe run "$1" "$2" >"$E2E_WORK/probe-run.out" 2>&1 ||
        fail "could not start '$1' (show $2): $(cat "$E2E_WORK/probe-run.out")"
}

# Milliseconds of the system clock.
now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# The processor time (user + system, in clock ticks) that a process has used.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
    # Fields after the command name, which is in brackets and may hold blanks.
    local rest
    read -r -a rest <<<"${stat##*) }"
    echo $((rest[11] + rest[12]))
}

# The wineserver of this prefix: the one whose current directory is the prefix's server folder
# (server-DEV-INODE of the prefix, in hexadecimal, in Wine's per-user temporary folder); other
# prefixes on the machine have wineservers of their own.
prefix_wineserver_pid() {
    local dev inode pid
    read -r dev inode < <(stat -L -c '%d %i' "$E2E_PREFIX")
    local folder
    folder=$(printf 'server-%x-%x' "$dev" "$inode")
    for pid in $(pgrep -x 'wineserver(64)?'); do
        [[ $(readlink "/proc/$pid/cwd" 2>/dev/null) == */"$folder" ]] &&
            { echo "$pid"; return 0; }
    done
    return 1
}

# The Linux process that is the Windows process tavrin.exe (wine runs it in the process that
# it was started as).
tavrin_process_pid() {
    [[ -n $tavrin_pid ]] && tr '\0' ' ' <"/proc/$tavrin_pid/cmdline" 2>/dev/null |
        grep -qi 'tavrin.exe' && echo "$tavrin_pid"
}

# Fields of a box report read while the box is up: "caption|text".
box_caption_text() {
    local report
    report=$(probe box "$E2E_TIMEOUT_MS") || return 1
    echo "$(report_field caption "$report")|$(report_field text "$report")"
}

# CPU that tavrin.exe and this prefix's wineserver use while the script waits, over SECONDS
# seconds, in per cent of one core (one decimal).
# measure_wait_cpu WHAT SECONDS LIMIT
measure_wait_cpu() {
    local what=$1 seconds=$2 limit=$3 pid server
    pid=$(tavrin_process_pid) || { fail "$what: no process for tavrin.exe"; return; }
    server=$(prefix_wineserver_pid) || { fail "$what: no wineserver for the prefix"; return; }
    local hz a0 s0 a1 s1
    hz=$(getconf CLK_TCK)
    a0=$(cpu_ticks "$pid")
    s0=$(cpu_ticks "$server")
    sleep "$seconds"
    a1=$(cpu_ticks "$pid")
    s1=$(cpu_ticks "$server")
    local per_mille=$(((a1 - a0 + s1 - s0) * 1000 / (hz * seconds)))
    local figure="$((per_mille / 10)).$((per_mille % 10))"
    echo "CPU during $what over $seconds s: $figure % of one core" \
        "(tavrin.exe $((a1 - a0)), wineserver $((s1 - s0)) ticks of 1/$hz s)"
    ((per_mille < limit * 10)) || fail "CPU during $what: $figure %, limit $limit %"
}

# Milliseconds from the press of a box's button to the next box; prints the next box's text.
# timed_press BUTTON  ->  "MS|TEXT"
timed_press() {
    probe press "$1"
    local t0 t1 report
    t0=$(now_ms)
    report=$(probe box "$E2E_TIMEOUT_MS") || { echo "-1|"; return; }
    t1=$(now_ms)
    echo "$((t1 - t0))|$(report_field text "$report")"
}

# A duration may come out late on a loaded machine, but never early.
# expect_duration WHAT MS EXPECTED EARLY LATE
expect_duration() {
    echo "$1: $2 ms (expected $3, at most $4 early and $5 late)"
    (($2 >= $3 - $4 && $2 <= $3 + $5)) || fail "$1 took $2 ms, expected $3 (-$4 +$5)"
}

# Fields of a probe window line: handle, visible, iconic, rectangle, class, title.
window_field() {
    cut -f "$1" <<<"$2"
}

# Waits until Notepad's text is TEXT (with the probe's escapes: \r, \n, \t, \\ and \xNN); the
# last key typed may still be on its way when a box comes.
# expect_notepad_text WHAT TEXT
expect_notepad_text() {
    local got
    got=$(probe wait-text "$NOTEPAD_TITLE" "$2" 5000) || fail "$1: Notepad holds '$got', expected '$2'"
}

# Waits for a visible popup menu.
expect_menu() {
    probe menu 10000 >/dev/null || fail "$1: no popup menu came"
}

expect_no_menu() {
    probe menu 0 >/dev/null && fail "$1: a popup menu is still open"
}

# A hidden window titled after TITLE (underscores for blanks), for a script to wait for with
# WAIT UNTIL ... OPENS: it tells the script that the harness has seen what it wanted, without
# taking the focus (a box would close an open menu).
signal_script() {
    run_program "testapp.exe $1 hidden" 0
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

# The editor's tests.

# shellcheck disable=SC2034 # for cases.sh
# The source tree, for the pictures that the program shows.
E2E_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
EDITOR_UNTITLED="Tavrin - (untitled)"
# shellcheck disable=SC2034 # for cases.sh
SAVE_DIALOG="Tavrin - Save File As"
# shellcheck disable=SC2034 # for cases.sh
OPEN_DIALOG="Tavrin - Open File"
E2E_COMPARE=${E2E_COMPARE:-$(command -v compare-im6.q16 || command -v compare || true)}

# The Windows path (on drive Z:) of a Linux path.
winpath() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

# Wine remembers the folder of the last file dialog per program, and opens the next one there;
# forgotten, so that no test inherits another's folder.
clear_dialog_memory() {
    "$WINE" reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32' /f \
        >/dev/null 2>&1 || true
}

# Starts the editor without a script in a fresh work folder and waits for its window.
start_editor() {
    enter_work
    clear_dialog_memory
    # shellcheck disable=SC2119 # no script: the editor
    start_tavrin
    probe shown "$EDITOR_UNTITLED" >/dev/null || fail "no editor window"
}

# Types a file's path into the name field of a file dialog and presses its OK button.
# choose_file DIALOG PATH   (DIALOG as the probe takes it: a title, or --owner OWNER)
choose_file() {
    local path=${*: -1}
    local dialog=("${@:1:$#-1}")
    # The probe reads backslashes as escapes.
    if ! probe set-text "${dialog[@]}" 1148 "${path//\\/\\\\}" ||
        ! probe click "${dialog[@]}" 1; then
        fail "could not choose '$path' in the dialog '${dialog[*]}'"
    fi
}

# The text of the control ID in a dump of `probe dialog`; CLASS, when given, picks among
# controls that share the id.
dialog_control() {
    awk -F'\t' -v id="control: $2" -v class="${3:-}" \
        '$1 == id && (class == "" || $2 == class) { print $4; exit }' <<<"$1"
}

# Checks that a file holds exactly the bytes given (printf's escapes, as in '\r\n').
# expect_file WHAT FILE BYTES
expect_file() {
    if [[ ! -f $2 ]]; then
        fail "$1: no file $2"
        return
    fi
    # shellcheck disable=SC2059 # the bytes are a format on purpose
    expect_equal "$1" "$(od -An -c "$2" | tr -s ' \n' ' ')" "$(printf "$3" | od -An -c |
        tr -s ' \n' ' ')"
}

# Waits until the main window has the caption TITLE.
expect_caption() {
    probe wait "$2" 5000 >/dev/null || fail "$1: no window titled '$2'"
}

# The save question of the editor, answered with BUTTON: expect_save_question NAME BUTTON OWNER
expect_save_question() {
    local report
    if ! report=$(probe --owner "$3" box "$E2E_TIMEOUT_MS"); then
        fail "no save question for $1"
        return 1
    fi
    expect_equal "question" "$(report_field caption "$report")|$(report_field text "$report")" \
        "Tavrin|Save current changes to $1?"
    expect_equal "question buttons" "$(report_field buttons "$report")" "Yes No Cancel"
    expect_equal "question icon" "$(report_field icon "$report")" "yes"
    probe --owner "$3" press "$2" || fail "could not answer the save question $2"
}

# A screenshot of an area of the screen: screenshot FILE "L T R B"
screenshot() {
    local r
    read -r -a r <<<"$2"
    "$E2E_IMPORT" -window root "$E2E_WORK/screen.png" &&
        "$E2E_CONVERT" "$E2E_WORK/screen.png" -crop \
            "$((r[2] - r[0]))x$((r[3] - r[1]))+${r[0]}+${r[1]}" +repage "$1"
}

# How many pixels of two pictures of one size differ.
pixels_differing() {
    local count
    count=$("$E2E_COMPARE" -metric AE "$1" "$2" null: 2>&1)
    echo "${count%% *}"
}

# Holds a file open without sharing for MS milliseconds, in the background; returns once the
# file is held.
lock_file() {
    probe lock "$(winpath "$1")" "$2" >"$E2E_WORK/lock.out" 2>&1 &
    local i
    for ((i = 0; i < 100; i++)); do
        grep -q 'locked: yes' "$E2E_WORK/lock.out" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "could not lock $1: $(cat "$E2E_WORK/lock.out")"
    return 1
}
