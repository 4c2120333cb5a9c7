# The end-to-end tests, one function each, sourced by run_case.sh after lib.sh.

# Creates the shared Wine prefix (the fixture of every other test).
case_prefix() {
    ensure_prefix
}

# A batch script's boxes come with their captions, texts and buttons and take their answers;
# meanwhile the main window is minimised, hidden, named after the script, and its editor holds
# the script. A line wider than the editor runs as one line.
case_batch_boxes() {
    enter_work
    local long
    long=$(printf 'word%.0s ' {1..40})
    local lines=('MESSAGE "Hello from a batch script" "Greeting"'
        'ASK $A "Go on?"'
        'MESSAGE "You answered " & $A "Answer"'
        "MESSAGE \"$long\" \"Long\""
        'FROBNICATE'
        'MESSAGE "not reached"')
    write_script BOXES.TVR "${lines[@]}"
    start_tavrin BOXES

    expect_box "Greeting" "Hello from a batch script" "OK" no
    local main
    if main=$(probe find "Tavrin - BOXES.TVR"); then
        expect_equal "main window class" "$(window_field 5 "$main")" "MarvaneWClass"
        expect_equal "main window visible while the script runs" "$(window_field 2 "$main")" 0
        expect_equal "main window minimised" "$(window_field 3 "$main")" 1
    else
        fail "no main window titled 'Tavrin - BOXES.TVR'"
    fi
    expect_equal "editor text" "$(probe edit-text "Tavrin - BOXES.TVR")" \
        "$(printf '%s\\r\\n' "${lines[@]}")"
    probe press OK

    expect_box "" "Go on?" "Yes No" yes
    probe press No
    expect_box "Answer" "You answered No" "OK"
    probe press OK
    expect_box "Long" "$long" "OK"
    probe press OK
    expect_box "Tavrin" 'Unknown command on line 5.\n\nContinue with next line?' "Yes No" yes
    probe press No
    expect_exit 0
}

# A script that cannot be opened: OpenFile's error and the name with its default extension.
case_missing_script() {
    enter_work
    mkdir -p THERE
    local row name text
    # command line | message
    local rows=('NOPE|Error 2 opening NOPE.TVR.'
        'TEST.BAT|Error 2 opening TEST.BAT.'
        'A.LONGER|Error 2 opening A.LONGER.TVR.'
        'THERE\MISSING|Error 2 opening THERE\\MISSING.TVR.'
        'NODIR\X ONE|Error 3 opening NODIR\\X.TVR.')
    for row in "${rows[@]}"; do
        name=${row%%|*}
        text=${row#*|}
        # shellcheck disable=SC2086
        start_tavrin $name
        expect_box "Tavrin" "$text" "OK" no
        probe press OK
        expect_exit 0
    done
    # A name in quotes may hold blanks.
    start_tavrin "MY SCRIPT" ONE
    expect_box "Tavrin" "Error 2 opening MY SCRIPT.TVR." "OK" no
    probe press OK
    expect_exit 0
}

# Writes a script of exactly SIZE bytes: a MESSAGE line, then comment lines.
write_sized_script() {
    local file=$1 size=$2 message=$3
    {
        printf 'MESSAGE "%s"\r\n' "$message"
        for ((i = 0; i < 700; i++)); do
            printf '; padding line %03d of a script that is just large enough\r\n' "$i"
        done
    } | head -c "$size" >"$file"
    [[ $(stat -c %s "$file") -eq $size ]] || fail "could not make $file of $size bytes"
}

# 32767 bytes load and run; one byte more is refused with the size message.
case_script_size() {
    enter_work
    write_sized_script FITS.TVR 32767 "32767 bytes fit"
    write_sized_script BIG.TVR 32768 "never shown"

    start_tavrin FITS
    expect_box "" "32767 bytes fit" "OK"
    probe press OK
    expect_exit 0

    start_tavrin BIG
    expect_box "Tavrin" 'Not enough memory to load BIG.TVR.\nBIG.TVR exceeds 32767 bytes.' "OK" no
    probe press OK
    expect_exit 0
}

# A NUL byte ends the text that the editor holds and runs.
case_nul_in_script() {
    enter_work
    printf 'MESSAGE "before the NUL"\r\n\0MESSAGE "after the NUL"\r\n' >ZERO.TVR
    start_tavrin ZERO
    expect_box "" "before the NUL" "OK"
    expect_equal "editor text" "$(probe edit-text "Tavrin - ZERO.TVR")" 'MESSAGE "before the NUL"\r\n'
    probe press OK
    expect_exit 0
}

# While one copy runs, a second start ends by itself and shows nothing.
case_second_instance() {
    enter_work
    write_script FIRST.TVR 'MESSAGE "first" "One"'
    write_script SECOND.TVR 'MESSAGE "second" "Two"'
    start_tavrin FIRST
    expect_box "One" "first" "OK"
    local first=$tavrin_pid args status
    for args in "SECOND" ""; do
        status=0
        # shellcheck disable=SC2086
        timeout 15 "$WINE" "$E2E_BIN/tavrin.exe" $args >>"$E2E_WORK/tavrin.log" 2>&1 ||
            status=$?
        expect_equal "exit status of a second start with '$args'" "$status" 0
        expect_box "One" "first" "OK"
        probe find "Tavrin - SECOND.TVR" >/dev/null && fail "the second start made a window"
    done
    tavrin_pid=$first
    probe press OK
    expect_exit 0
}

# PARAMETERS gives the whole command line, the script's name and all.
case_parameters() {
    enter_work
    write_script PARAMS.TVR 'MESSAGE PARAMETERS "Parameters"'
    start_tavrin PARAMS ONE "TWO THREE"
    expect_box "Parameters" 'PARAMS ONE "TWO THREE"' "OK"
    probe press OK
    expect_exit 0
}

# Without a script: the splash, then the editor "Tavrin - (untitled)", empty; Exit ends it.
case_interactive() {
    enter_work
    start_tavrin
    local splash main
    if splash=$(probe shown "Tavrin 1.30"); then
        expect_equal "splash class" "$(window_field 5 "$splash")" "MarvaneBClass"
        main=$(probe find "Tavrin - (untitled)") || fail "no main window during the splash"
        expect_equal "main window visible during the splash" "$(window_field 2 "$main")" 0
    else
        fail "no splash 'Tavrin 1.30'"
    fi
    if main=$(probe shown "Tavrin - (untitled)"); then
        expect_equal "main window class" "$(window_field 5 "$main")" "MarvaneWClass"
        expect_equal "main window minimised" "$(window_field 3 "$main")" 0
        probe find "Tavrin 1.30" >/dev/null && fail "the splash is still there"
        expect_equal "editor text" "$(probe edit-text "Tavrin - (untitled)")" ""
    else
        fail "no visible main window 'Tavrin - (untitled)'"
    fi
    probe command "Tavrin - (untitled)" 1509 # File, Exit
    expect_exit 0
}

# The colours of an area of a picture, the most common first.
# area_colours FILE GEOMETRY  ->  lines "COUNT RRGGBB"
area_colours() {
    "$E2E_CONVERT" "$1" -crop "$2" +repage -format %c histogram:info:- |
        sed -n 's/^ *\([0-9]*\): .*#\([0-9A-Fa-f]\{6\}\).*/\1 \2/p' | sort -rn
}

# A screenshot of the editor window taken from the X screen: it is saved as an artefact and
# must show a drawn window with a menu bar of menu-coloured ground and menu-text letters.
case_editor_screenshot() {
    if [[ -z $E2E_CONVERT || -z $E2E_IMPORT ]]; then
        echo "ImageMagick is missing: no screenshot" >&2
        exit 77
    fi
    enter_work
    start_tavrin
    local title="Tavrin - (untitled)"
    probe shown "$title" >/dev/null || fail "no visible main window"
    local geometry
    geometry=$(probe menubar "$title")
    expect_equal "main window has a menu" "$(report_field menu "$geometry")" "yes"
    local frame bar menu text
    read -r -a frame <<<"$(report_field frame "$geometry")"
    read -r -a bar <<<"$(report_field menubar "$geometry")"
    if [[ ${#frame[@]} -ne 4 || ${#bar[@]} -ne 4 ]]; then
        fail "the probe gave no window geometry"
        finish
    fi
    menu=$(report_field menu-colour "$geometry")
    text=$(report_field menu-text-colour "$geometry")
    local window_area="$((frame[2] - frame[0]))x$((frame[3] - frame[1]))+${frame[0]}+${frame[1]}"
    local bar_area="$((bar[2] - bar[0]))x$((bar[3] - bar[1]))+${bar[0]}+${bar[1]}"
    local artefact=${E2E_ARTEFACTS:-$E2E_WORK}/editor-window.png
    mkdir -p "$(dirname "$artefact")"

    # The window may still be drawing: a few tries.
    local try ok="" colours top letters
    for ((try = 0; try < 10; try++)); do
        sleep 0.3
        "$E2E_IMPORT" -window root "$E2E_WORK/screen.png" || continue
        "$E2E_CONVERT" "$E2E_WORK/screen.png" -crop "$window_area" +repage "$artefact"
        colours=$(area_colours "$E2E_WORK/screen.png" "$window_area" | wc -l)
        top=$(area_colours "$E2E_WORK/screen.png" "$bar_area" | head -n 1 | cut -d' ' -f2)
        letters=$(area_colours "$E2E_WORK/screen.png" "$bar_area" |
            awk -v c="$text" 'toupper($2) == c { print $1 }')
        if ((colours >= 4)) && [[ ${top^^} == "$menu" ]] && ((${letters:-0} >= 30)); then
            ok=1
            break
        fi
    done
    if [[ -z $ok ]]; then
        fail "screenshot: $colours colours in the window; menu bar ground ${top:-none}" \
            "(expected $menu), ${letters:-0} pixels of menu text colour $text"
    fi
    echo "screenshot: $artefact"
    probe command "$title" 1509 # File, Exit
    expect_exit 0
}

# Presses Ctrl+Break from another program's window and waits for the run to end.
break_run() {
    local pressed
    pressed=$(probe break) || fail "could not press Ctrl+Break"
    expect_equal "another program had the focus" "$(report_field focused "$pressed")" "yes"
    # The break is silent or shows USER_BREAK, depending on where in the line it is seen.
    local i report
    for ((i = 0; i < 40; i++)); do
        kill -0 "$tavrin_pid" 2>/dev/null || break
        if report=$(probe box 250); then
            expect_equal "break box" "$(report_field caption "$report")|$(report_field text "$report")" \
                "Tavrin|USER_BREAK"
            probe press OK
            break
        fi
    done
    expect_exit 0
}

# Ctrl+Break ends a run while another program has the focus.
case_ctrl_break() {
    enter_work
    write_script LOOP.TVR ':AGAIN' 'GOTO AGAIN'
    start_tavrin LOOP
    probe wait "Tavrin - LOOP.TVR" >/dev/null || fail "the script was not loaded"
    break_run
}

# While a script loops, its main window answers a message sent from another program within a
# second, and for longer than the system waits before it calls a window hung (five seconds)
# the window is never taken for hung.
case_responsive() {
    enter_work
    write_script LOOP.TVR ':AGAIN' 'GOTO AGAIN'
    start_tavrin LOOP
    local title="Tavrin - LOOP.TVR" report
    probe wait "$title" >/dev/null || fail "the script was not loaded"
    local until=$((SECONDS + 7))
    while ((SECONDS < until)); do
        report=$(probe answers "$title" 1000)
        expect_equal "answered (after $(report_field ms "$report") ms)" \
            "$(report_field answered "$report")" "yes"
        expect_equal "taken for hung" "$(report_field hung "$report")" "no"
        sleep 0.5
    done
    break_run
}

# A text that another program sets into the editor (WM_SETTEXT, of which a multi-line edit
# control tells its parent nothing) is what the run goes on with.
case_editor_set_text() {
    enter_work
    write_script LOOP.TVR ':AGAIN' 'GOTO AGAIN'
    start_tavrin LOOP
    probe wait "Tavrin - LOOP.TVR" >/dev/null || fail "the script was not loaded"
    probe set-edit-text "Tavrin - LOOP.TVR" ':AGAIN\r\nMESSAGE "The new text runs" "Edited"' ||
        fail "could not set the editor's text"
    expect_box "Edited" "The new text runs" "OK"
    probe press OK
    expect_exit 0
}

# The file and settings commands on the Wine C: drive, in a folder of the test's own there: the
# boxes give what the script saw, the Linux side of the prefix what it left behind. START.TXT
# waits in the starting folder (drive Z:), so that coming back to Z: shows that drive kept its
# directory; a long name is reached by its short one.
case_files() {
    enter_work
    # Global, for the trap.
    files_root=$E2E_PREFIX/drive_c/tve2e
    local root=$files_root
    rm -rf "$root"
    trap 'stop_wine; rm -rf "$files_root"' EXIT
    mkdir -p "$root"
    printf 'from Z:\r\n' >START.TXT
    printf 'long\r\n' >"$root/Quarterly Report.txt"
    # shellcheck disable=SC2016 # the script's own variables
    write_script FILES.TVR \
        'CD c:\tve2e' \
        'MD WORK' \
        'CD work' \
        'MD SUB' \
        'MESSAGE GETDIRECTORY "Where"' \
        '$[1] = "alpha"' \
        '$[3] = "gamma"' \
        'WRITETO NOTES.TXT 1 3' \
        '#L = LINES' \
        'READFROM NOTES.TXT 10' \
        '#R = LINES' \
        'MESSAGE $#L & " " & $#R & " [" & $[10] & "|" & $[11] & "|" & $[12] & "|" & $[13] & "]" "Lines"' \
        'COPY NOTES.TXT *.BAK' \
        '#A = FILES' \
        'COPY *.TXT' \
        '#B = FILES' \
        'COPY NOTES.* SUB' \
        '#C = FILES' \
        'COPY ..\QUAR*.TXT' \
        '#D = FILES' \
        'MESSAGE $#A & " " & $#B & " " & $#C & " " & $#D "Copy"' \
        'REN *.BAK *.OLD' \
        '#A = FILES' \
        'REN SUB\*.* *.BAK' \
        '#B = FILES' \
        'MESSAGE $#A & " " & $#B "Rename"' \
        '$W = "walk"' \
        ':Walk' \
        'MATCH "sub\no*x.*" $M' \
        'IF $M THEN $W = $W & " " & $M' \
        'IF $M THEN GOTO Walk' \
        'MATCH "SUB\NO*X.*" $M' \
        'MESSAGE $W & "; again " & $M "Match"' \
        'SETATTR NOTES.OLD READONLY' \
        '#A = GETATTR "NOTES.OLD"' \
        '#B = GETATTR "SUB"' \
        'DEL *.*' \
        '#C = FILES' \
        'FILEFILL "" 20' \
        '#L = LINES' \
        'MESSAGE $#A & " " & $#B & " " & $#C & " " & $#L & " " & $[20] "Attributes"' \
        'SETATTR notes.old NORMAL' \
        '#A = GETATTR "notes.old"' \
        'SETATTR SUB\NOTES.BAK HIDDEN SYSTEM' \
        '#B = GETATTR "SUB\NOTES.BAK"' \
        'FILEFILL "SUB\*.*" 20' \
        '#L = LINES' \
        'MESSAGE $#A & " " & $#B & " " & $#L & " " & $[20] "Normal"' \
        'RD C:\TVE2E\WORK' \
        'CD Z:' \
        'READFROM START.TXT 30 30' \
        'CD C:' \
        'COPY Z:START.TXT C:' \
        '#A = FILES' \
        'MESSAGE $[30] & " " & $#A & " " & GETDIRECTORY "Drives"' \
        'DEL SUB\*.*' \
        '#D = FILES' \
        'SETATTR SUB\NOTES.BAK NORMAL' \
        'DEL SUB\NOTES.BAK' \
        'RD SUB' \
        'SETENTRY "Tavrin E2E" "Colour" "Deep Blue" "C:\TVE2E\TAVRIN.INI"' \
        'GETENTRY "TAVRIN E2E" "colour" $A "c:\tve2e\tavrin.ini"' \
        'GETENTRY "Tavrin E2E" "Missing" $B "C:\TVE2E\TAVRIN.INI"' \
        'GETENTRY "windows" "MouseSpeed" $C' \
        'MESSAGE $#D & "|" & $A & "|" & $B & "|" & $C "Profile"'
    local rd_line
    rd_line=$(grep -an '^RD C:' FILES.TVR | cut -d: -f1)
    start_tavrin FILES

    expect_box "Where" 'C:\\TVE2E\\WORK' "OK"
    probe press OK
    expect_box "Lines" "3 4 [alpha||gamma|]" "OK"
    probe press OK
    # Onto itself nothing is copied; the long name comes over as its short one.
    expect_box "Copy" "1 0 2 1" "OK"
    probe press OK
    # In SUB both names would become NOTES.BAK, which is there: no rename.
    expect_box "Rename" "1 0" "OK"
    probe press OK
    # DOS ignores what follows a `*` in a name, where Win32 would not.
    expect_box "Match" "walk NOTES.BAK NOTES.TXT; again NOTES.BAK" "OK"
    probe press OK
    # DEL counts the read-only file that it cannot delete.
    local report
    report=$(probe box "$E2E_TIMEOUT_MS") || fail "no box of the attributes"
    local attributes
    attributes=$(report_field text "$report")
    [[ $attributes =~ ^(1|33)\ 16\ 3\ 1\ NOTES.OLD$ ]] ||
        fail "attributes: got '$attributes', expected '1 16 3 1 NOTES.OLD' (or 33 for archive)"
    probe press OK
    # Wine keeps every file's archive bit; FILEFILL passes over the hidden file.
    report=$(probe box "$E2E_TIMEOUT_MS") || fail "no box of the normal attributes"
    attributes=$(report_field text "$report")
    [[ $attributes =~ ^(0|32)\ (6|38)\ 1\ NOTES.TXT$ ]] ||
        fail "normal: got '$attributes', expected '0 6 1 NOTES.TXT' (or 32 and 38 with archive)"
    probe press OK
    expect_box "Tavrin - Error" "A DOS error has occurred on line $rd_line.  Continue with next line?" \
        "Yes No"
    probe press Yes
    expect_box "Drives" 'from Z: 1 C:\\TVE2E\\WORK' "OK"
    probe press OK
    report=$(probe box "$E2E_TIMEOUT_MS") || fail "no box of the profile entries"
    # DEL passed over the hidden file; MouseSpeed is written at run start.
    [[ $(report_field text "$report") =~ ^1\|Deep\ Blue\|\|[0-9]+$ ]] ||
        fail "profile: got '$(report_field text "$report")', expected '1|Deep Blue||' and a number"
    probe press OK
    expect_exit 0

    local left
    left=$(cd "$root" && find . -print | LC_ALL=C sort | tr '\n' ' ')
    expect_equal "files left on C:" "$left" \
        ". ./Quarterly Report.txt ./TAVRIN.INI ./WORK ./WORK/NOTES.OLD ./WORK/START.TXT "
    expect_equal "NOTES.OLD" "$(od -An -c "$root/WORK/NOTES.OLD" | tr -s ' ')" \
        " a l p h a \r \n \r \n g a m m a \r \n"
    expect_equal "START.TXT copy" "$(cat "$root/WORK/START.TXT")" "$(cat START.TXT)"
    expect_equal "TAVRIN.INI" "$(tr '\r\n' '|#' <"$root/TAVRIN.INI")" "[Tavrin E2E]|#Colour=Deep Blue|#"
    rm -rf "$root"
}

# A failure on a line that also ends the run names that line, in the box and in ERRLINE; a
# long line read by READFROM arrives whole, 254 characters to an element.
case_run_edges() {
    enter_work
    { printf 'x%.0s' {1..254}; printf 'Y'; printf 'z%.0s' {1..45}; printf '\r\n'; } >LONG.TXT
    # shellcheck disable=SC2016 # the script's own variables
    write_script EDGES.TVR \
        'ONERR Fix' \
        'STOP' \
        'END' \
        ':Fix' \
        '#A = ERRLINE' \
        'ERROFF' \
        'READFROM LONG.TXT 1' \
        '#L = LINES' \
        '#M = LENGTH $[1]' \
        '#N = LENGTH $[2]' \
        'MESSAGE $#A & " " & $#L & " " & $#M & " " & $#N & " " & RIGHT $[1] 1 & LEFT $[2] 1 "Edges"' \
        'IF 1 THEN STOP "x" BOGUS' \
        'MESSAGE "never"'
    start_tavrin EDGES
    expect_box "Edges" "2 3 254 46 xY" "OK"
    probe press OK
    expect_box "Tavrin - Error" "Invalid parameter(s) on line 12.  Continue with next line?" "Yes No"
    probe press Yes
    expect_exit 0

    write_script STOP1.TVR 'STOP' 'MESSAGE "never"'
    start_tavrin STOP1
    expect_box "Tavrin - Error" "Missing parameter(s) on line 1.  Continue with next line?" "Yes No"
    probe press Yes
    expect_exit 0
}
