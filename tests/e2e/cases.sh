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

# The failure text of an empty string parameter.
E2E_EMPTY_STRING="An empty string was used for a parameter which requires a non-empty string"

# RUN and EXECUTE with each show word start Notepad as the word says: at the box that follows,
# the window's state and whether it had become the active window. Then the errors: nothing
# is started.
case_run_show_words() {
    enter_work
    printf 'hello\r\n' >readme.txt
    local notepad="readme.txt - Notepad"
    # command | show parameter | visible iconic zoomed | whether it became the active window
    local rows=('RUN||yes no no|yes'
        'RUN|WIN|yes no no|yes'
        'EXECUTE|MAX|yes no yes|yes'
        'RUN|Maxi|yes no yes|yes'
        'RUN|MIN|yes yes no|no'
        'EXECUTE|HID|no no no|no'
        'RUN|MI|yes no no|yes'
        'RUN|"MAX"|yes no no|yes'
        'RUN|3|yes no no|yes')
    local row command word state active lines=() i=0
    for row in "${rows[@]}"; do
        IFS='|' read -r command word state active <<<"$row"
        i=$((i + 1))
        # shellcheck disable=SC2016 # the script's own variables
        lines+=("$command \"notepad.exe readme.txt\" $word"
            "WAIT UNTIL \"$notepad\" OPENS"
            'WAIT 1'
            '$A = ACTIVEWINDOW'
            "MESSAGE \"[\" & \$A & \"]\" \"Row $i\"")
    done
    write_script SHOW.TVR "${lines[@]}"
    start_tavrin SHOW
    local seen
    i=0
    for row in "${rows[@]}"; do
        IFS='|' read -r command word state active <<<"$row"
        i=$((i + 1))
        if ! seen=$(box_caption_text); then
            fail "no box after $command $word"
            return
        fi
        if [[ $active == yes ]]; then
            expect_equal "active window after $command $word" "$seen" "Row $i|[$notepad]"
        elif [[ $seen == "Row $i|[$notepad]" || $seen != "Row $i|"* ]]; then
            fail "after $command $word: got '$seen', expected another window than Notepad active"
        fi
        # shellcheck disable=SC2086 # the three state words
        expect_state "$command $word" "$notepad" $state
        probe close "$notepad" || fail "could not close Notepad after $command $word"
        probe gone "$notepad" >/dev/null || fail "Notepad did not close after $command $word"
        probe press OK
    done
    expect_exit 0

    # line | message
    local errors=('RUN "nosuch.exe"|A DOS error has occurred'
        'EXECUTE "readme.txt"|A DOS error has occurred'
        'RUN notepad|Invalid parameter(s)'
        'EXECUTE 5|Invalid parameter(s)'
        "RUN \"\"|$E2E_EMPTY_STRING"
        'RUN|Missing parameter(s)')
    lines=()
    for row in "${errors[@]}"; do
        lines+=("${row%%|*}")
    done
    write_script ERRORS.TVR "${lines[@]}" 'MESSAGE "done" "Errors"'
    start_tavrin ERRORS
    for ((i = 0; i < ${#errors[@]}; i++)); do
        expect_failure "${errors[i]#*|}" $((i + 1)) || return
    done
    expect_box "Errors" "done" "OK" || return
    probe list | grep -q 'Notepad' && fail "an error row started Notepad"
    probe press OK
    expect_exit 0
}

# The window state commands on testapp, by title: at the box after each, the state that
# Wine gives (a window minimised from maximised is restored maximised); the keywords of the
# active window after the commands without a parameter; CLOSE asks through SC_CLOSE and the
# window goes. Then the lookup: prefix and case, the upper of two windows, the errors.
# Texts of a script that differ only in case are one text, spelt as it first came, so each
# spelling that a check depends on is a text of its own ("state t", "STATE TAR").
case_window_states() {
    enter_work
    use_testapp
    local title="State Target"
    run_program "testapp.exe State_Target state.log" 1
    probe shown "$title" >/dev/null || fail "testapp did not come up"
    # command | visible iconic zoomed rect
    local rows=('MAXIMIZE|yes no yes -4 -4 1028 772'
        'MINIMIZE|yes yes no 0 744 160 768'
        'RESTORE|yes no yes -4 -4 1028 772'
        'RESTORE|yes no no 120 80 620 440'
        'HIDE|no no no 120 80 620 440'
        'UNHIDE|yes no no 120 80 620 440'
        'MINIMIZE|yes yes no 0 744 160 768'
        'WINDOW|yes no no 120 80 620 440')
    local row lines=() i=0
    for row in "${rows[@]}"; do
        i=$((i + 1))
        lines+=("${row%%|*} \"$title\"" "MESSAGE \"${row%%|*}\" \"State $i\"")
    done
    # shellcheck disable=SC2016 # the script's own variables
    local read_back=('#A = ISMIN' '#B = ISMAX' '#C = ISWIN' '#D = XPOS' '#E = YPOS' '#F = WIDTH'
        '#G = HEIGHT' '$H = ACTIVEWINDOW'
        '$R = $#A & " " & $#B & " " & $#C & " " & $#D & " " & $#E'
        'MESSAGE $R & " " & $#F & " " & $#G & " " & $H "Read back"')
    lines+=('ACTIVATE "state t"' "${read_back[@]}"
        'ACTIVATE "STATE TAR"' 'MAXIMIZE' "${read_back[@]}"
        'ACTIVATE "State"' 'MINIMIZE' "${read_back[@]}"
        'MESSAGE "before CLOSE" "Close"'
        "CLOSE \"$title\""
        "WAIT UNTIL \"$title\" CLOSES"
        "#A = ISOPEN \"$title\""
        'MESSAGE $#A "Closed"')
    write_script STATES.TVR "${lines[@]}"
    start_tavrin STATES
    i=0
    local state
    for row in "${rows[@]}"; do
        i=$((i + 1))
        expect_box "State $i" "${row%%|*}" "OK" || return
        read -r -a state <<<"${row#*|}"
        expect_state "after ${row%%|*} ($i)" "$title" "${state[@]:0:3}" "${state[*]:3}"
        probe press OK
    done
    expect_box "Read back" "0 0 1 120 80 501 361 $title" "OK" || return
    probe press OK
    expect_box "Read back" "0 1 0 -4 -4 1033 777 $title" "OK" || return
    probe press OK
    expect_box "Read back" "1 0 0 0 744 161 25 $title" "OK" || return
    probe press OK
    expect_box "Close" "before CLOSE" "OK" || return
    local before
    before=$(wc -l <state.log)
    probe press OK
    expect_box "Closed" "0" "OK" || return
    probe find "$title" >/dev/null && fail "'$title' is still there"
    local events
    events=$(tail -n +$((before + 1)) state.log | cut -d' ' -f2- |
        grep -E '^WM_(SYSCOMMAND|CLOSE)' | tr '\n' '|')
    expect_equal "testapp's log after CLOSE" "$events" "WM_SYSCOMMAND 0xf060|WM_CLOSE|"
    probe press OK
    expect_exit 0

    # Two windows whose titles begin alike: the upper one in Z order is chosen. The errors.
    # ACTIVATE of one and the other by turns.
    run_program "testapp.exe Same_Title_A" 1
    probe shown "Same Title A" >/dev/null || fail "testapp A did not come up"
    run_program "testapp.exe Same_Title_B" 1
    probe shown "Same Title B" >/dev/null || fail "testapp B did not come up"
    probe activate "Same Title A" || fail "could not activate 'Same Title A'"
    # shellcheck disable=SC2016 # the script's own variables
    lines=('MAXIMIZE "same title"' 'MESSAGE "A above" "Lookup"'
        'MINIMIZE "SAME TIT"' 'MESSAGE "B above" "Lookup"'
        'HIDE ""' 'HIDE 5' 'HIDE Notepad' 'MAXIMIZE "same title c"' 'RESTORE "Same Title A" 5 x'
        'MESSAGE "errors" "Lookup"'
        '#N = 0' '#I = 0' ':Again'
        'ACTIVATE "Same Title A"' '$A = ACTIVEWINDOW' 'IF $A <> "Same Title A" THEN #N = #N + 1'
        'ACTIVATE "Same Title B"' '$A = ACTIVEWINDOW' 'IF $A <> "Same Title B" THEN #N = #N + 1'
        '#I = #I + 1' 'IF #I < 25 THEN GOTO Again' 'MESSAGE $#N "Activations missed"'
        'CLOSE "Same Title A"' 'CLOSE "Same Title B"'
        'WAIT UNTIL "Same Title A" CLOSES' 'WAIT UNTIL "Same Title B" CLOSES'
        '#A = ISOPEN "same title"' 'MESSAGE $#A "Lookup"')
    write_script LOOKUP.TVR "${lines[@]}"
    start_tavrin LOOKUP
    expect_box "Lookup" "A above" "OK" || return
    expect_state "upper A" "Same Title A" yes no yes
    expect_state "lower B" "Same Title B" yes no no
    probe activate "Same Title B" || fail "could not activate 'Same Title B'"
    probe press OK
    expect_box "Lookup" "B above" "OK" || return
    expect_state "lower A" "Same Title A" yes no yes
    expect_state "upper B" "Same Title B" yes yes no
    probe press OK
    expect_failure "$E2E_EMPTY_STRING" 5 || return
    expect_failure "Invalid parameter(s)" 6 || return
    expect_failure "Invalid parameter(s)" 7 || return
    expect_failure "No window exists with the title specified" 8 || return
    expect_box "Lookup" "errors" "OK" || return
    # Parameters after the first are ignored.
    expect_state "A after RESTORE with more parameters" "Same Title A" yes no no
    probe press OK
    # The window that ACTIVATE names is the active window when the next line runs.
    expect_box "Activations missed" "0" "OK" || return
    probe press OK
    expect_box "Lookup" "0" "OK" || return
    probe press OK
    expect_exit 0
}

# CLOSE with no parameter while the desktop is the foreground window closes nothing: the
# minimised Witness and the Wine session stay.
case_close_nothing_active() {
    enter_work
    use_testapp
    run_program "testapp.exe Witness" 6
    probe wait "Witness" >/dev/null || fail "the witness did not come up"
    # shellcheck disable=SC2016 # the script's own variables
    write_script NOTHING.TVR 'MESSAGE "make the desktop active" "Step"' \
        '$A = ACTIVEWINDOW' 'CLOSE' 'WAIT 1' '#A = ISOPEN "Witness"' \
        'MESSAGE "[" & $A & "] " & $#A "After"'
    start_tavrin NOTHING
    expect_box "Step" "make the desktop active" "OK" || return
    probe activate-desktop || fail "could not make the desktop the foreground"
    local focus
    focus=$(probe focus)
    expect_equal "foreground class" "$(report_field foreground-class "$focus")" "#32769"
    probe press OK
    expect_box "After" "[] 1" "OK" || return
    expect_state "the witness" "Witness" yes yes no
    probe press OK
    expect_exit 0
    probe find "Witness" >/dev/null || fail "the witness went"
}

# The waits: WAIT n timed from outside, WAIT alone, WAIT UNTIL OPENS for a program that the
# script starts and for one that comes later, CLOSES, WAIT CLOSURE, the processor time that
# waiting costs, and Ctrl+Break during a wait.
case_waits() {
    enter_work
    use_testapp
    # shellcheck disable=SC2016 # the script's own variables
    write_script WAITS.TVR 'MESSAGE "start" "Waits"' 'WAIT 3' 'MESSAGE "waited 3" "Waits"' \
        'WAIT 0' 'WAIT -5' 'WAIT' \
        'RUN "testapp.exe Opened_By_Script"' 'WAIT UNTIL "opened by script" OPENS' \
        '#A = ISOPEN "Opened By Script"' 'MESSAGE $#A "Opened"' \
        'CLOSE "Opened By Script"' 'WAIT UNTIL "Opened By Script" CLOSES' \
        'WAIT UNTIL "Opened Later" OPENS' 'MESSAGE "opened later" "Opened"' \
        'WAIT UNTIL "Opened Later" closes' 'MESSAGE "closed later" "Closed"' \
        'RUN "testapp.exe Closure_Target"' 'WAIT UNTIL "Closure Target" OPENS' \
        'ACTIVATE "Closure Target"' 'WAIT CLOSURE' 'MESSAGE "closure seen" "Closure"' \
        'WAIT 10' 'MESSAGE "waited 10" "Waits"'
    start_tavrin WAITS
    expect_box "Waits" "start" "OK" || return
    local timed
    timed=$(timed_press OK)
    expect_equal "box after WAIT 3" "${timed#*|}" "waited 3"
    expect_duration "WAIT 3" "${timed%%|*}" 2970 300 600
    probe press OK
    expect_box "Tavrin" "Click OK to continue." "OK" || return
    probe press OK
    expect_box "Opened" "1" "OK" || return
    probe press OK
    # The script waits for a window that is not there yet.
    probe gone "Opened By Script" >/dev/null || fail "'Opened By Script' did not close"
    sleep 1.5
    probe box 500 >/dev/null && fail "WAIT UNTIL OPENS ended before the window came"
    run_program "testapp.exe Opened_Later" 1
    local t0 report
    t0=$(now_ms)
    report=$(probe box "$E2E_TIMEOUT_MS") || { fail "no box after the window came"; return; }
    echo "WAIT UNTIL OPENS seen after $(($(now_ms) - t0)) ms"
    expect_equal "box after OPENS" "$(report_field text "$report")" "opened later"
    probe press OK
    sleep 1.5
    probe box 500 >/dev/null && fail "WAIT UNTIL CLOSES ended while the window was there"
    probe close "Opened Later" || fail "could not close 'Opened Later'"
    expect_box "Closed" "closed later" "OK" || return
    probe press OK
    probe wait "Closure Target" >/dev/null || fail "no 'Closure Target'"
    sleep 1.5
    probe box 500 >/dev/null && fail "WAIT CLOSURE ended while the window was there"
    probe close "Closure Target" || fail "could not close 'Closure Target'"
    expect_box "Closure" "closure seen" "OK" || return
    probe press OK
    sleep 1
    measure_wait_cpu "WAIT 10" 5 5
    expect_box "Waits" "waited 10" "OK" || return
    probe press OK
    expect_exit 0

    # Ctrl+Break ends a WAIT UNTIL that nothing ends, and a WAIT n.
    local wait
    for wait in 'WAIT UNTIL "No Such Window" OPENS' 'WAIT 30'; do
        write_script BREAK.TVR 'MESSAGE "go" "Break"' "$wait" 'MESSAGE "not reached"'
        start_tavrin BREAK
        expect_box "Break" "go" "OK" || return
        probe press OK
        sleep 1
        [[ $wait == 'WAIT UNTIL'* ]] && measure_wait_cpu "WAIT UNTIL … OPENS" 5 10
        probe break >/dev/null || fail "could not press Ctrl+Break"
        t0=$(now_ms)
        report=$(probe box 5000) || { fail "no box after Ctrl+Break in $wait"; return; }
        local took=$(($(now_ms) - t0))
        echo "USER_BREAK box $took ms after Ctrl+Break in $wait"
        expect_equal "box after Ctrl+Break in $wait" \
            "$(report_field caption "$report")|$(report_field text "$report")" "Tavrin|USER_BREAK"
        ((took <= 2000)) || fail "USER_BREAK came $took ms after Ctrl+Break in $wait"
        probe press OK
        expect_exit 0
    done
}

# FLASH on another program's window that is not active: four caption changes 760 ms apart,
# seen in its log, and 3040 ms in all; BEEP 3 takes 2280 ms.
case_flash_beep() {
    enter_work
    use_testapp
    run_program "testapp.exe Flash_Target flash.log" 1
    probe shown "Flash Target" >/dev/null || fail "testapp did not come up"
    run_program "notepad.exe" 1
    probe shown "Untitled - Notepad" >/dev/null || fail "Notepad did not come up"
    write_script FLASH.TVR 'MESSAGE "go" "Flash"' 'ACTIVATE "Untitled - Notepad"' \
        'FLASH 2 "Flash Target"' 'MESSAGE "flashed" "Flash"' \
        'FLASH "Flash Target"' 'FLASH ""' 'FLASH' 'BEEP' \
        'BEEP 3' 'MESSAGE "beeped" "Beep"'
    start_tavrin FLASH
    expect_box "Flash" "go" "OK" || return
    probe activate "Untitled - Notepad" || fail "could not activate Notepad"
    sleep 0.5
    local target
    target=$(probe state "Flash Target")
    expect_equal "Flash Target in the foreground" "$(report_field foreground "$target")" no
    local before timed
    before=$(wc -l <flash.log)
    timed=$(timed_press OK)
    expect_equal "box after FLASH" "${timed#*|}" "flashed"
    expect_duration "FLASH 2" "${timed%%|*}" 3040 300 600
    local events
    events=$(tail -n +$((before + 1)) flash.log)
    expect_equal "testapp's log during FLASH" "$(cut -d' ' -f2- <<<"$events" | tr '\n' '|')" \
        "WM_NCACTIVATE 1|WM_NCACTIVATE 0|WM_NCACTIVATE 1|WM_NCACTIVATE 0|"
    local ticks=() tick i
    while read -r tick _; do ticks+=("$tick"); done <<<"$events"
    for ((i = 1; i < ${#ticks[@]}; i++)); do
        expect_duration "flash step $i" $((ticks[i] - ticks[i - 1])) 760 150 300
    done
    probe press OK
    expect_failure "Missing parameter(s)" 5 || return
    expect_failure "$E2E_EMPTY_STRING" 6 || return
    expect_failure "Missing parameter(s)" 7 || return
    expect_box "Tavrin - Error" "Missing parameter(s) on line 8.  Continue with next line?" \
        "Yes No" || return
    timed=$(timed_press Yes)
    expect_equal "box after BEEP 3" "${timed#*|}" "beeped"
    expect_duration "BEEP 3" "${timed%%|*}" 2280 300 600
    probe press OK
    expect_exit 0
}

# PLAYSOUND with each kind of parameter: no sound card, so only what the script sees counts.
case_playsound() {
    enter_work
    # A quarter second of silence: 8-bit mono at 8000 Hz.
    {
        printf 'RIFF\x24\x07\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00'
        printf '\x40\x1f\x00\x00\x40\x1f\x00\x00\x01\x00\x08\x00data\x00\x07\x00\x00'
        head -c 1792 /dev/zero | tr '\0' '\200'
    } >TONE.WAV
    printf 'not a sound\r\n' >NOTES.TXT
    # line | failure ("" for none)
    local rows=('PLAYSOUND "tone.wav"|'
        'PLAYSOUND "tone.wav" SYNC|'
        'PLAYSOUND "tone.wav" ASYNC|'
        'PLAYSOUND "tone.wav" loop|'
        'PLAYSOUND OFF|'
        'PLAYSOUND OFF "one.wav" "two.wav" 5|'
        'PLAYSOUND "missing.wav"|'
        'PLAYSOUND "notes.txt" ASYNC|'
        'PLAYSOUND "tone.wav" "tone.wav"|Invalid parameter(s)'
        'PLAYSOUND 5|Invalid parameter(s)'
        'PLAYSOUND "tone.wav" LOUD|Invalid parameter(s)'
        'PLAYSOUND|Missing parameter(s)')
    local row lines=() i
    for ((i = 0; i < ${#rows[@]}; i++)); do
        lines+=("${rows[i]%%|*}" "MESSAGE \"$i\" \"Sound\"")
    done
    write_script SOUND.TVR "${lines[@]}"
    start_tavrin SOUND
    for ((i = 0; i < ${#rows[@]}; i++)); do
        row=${rows[i]}
        { [[ -z ${row#*|} ]] || expect_failure "${row#*|}" $((2 * i + 1)); } || return
        expect_box "Sound" "$i" "OK" || return
        probe press OK
    done
    expect_exit 0
    grep -q ALSA tavrin.log && fail "ALSA spoke: $(grep -m1 ALSA tavrin.log)"
}

# The example script of the window commands runs against Wine's own Notepad as it does in
# tavrin-run: the same three boxes, and Notepad gone at the end.
case_example_notepad() {
    enter_work
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    sed 's/\r*$/\r/' "$here/../../examples/notepad.tvr" >NOTEPAD.TVR
    start_tavrin NOTEPAD
    expect_box "Notepad example" "Notepad is maximised (ISMAX gives 1)." "OK"
    probe press OK
    expect_box "Notepad example" "Back to its normal size: Untitled - Notepad" "OK"
    probe press OK
    expect_box "Notepad example" "Notepad has closed (ISOPEN gives 0)." "OK"
    probe find "Untitled - Notepad" >/dev/null && fail "Notepad is still open"
    probe press OK
    expect_exit 0
}

# SENDKEYS into Wine's Notepad: shifted and unshifted characters and named keys come out as
# typed; characters the keyboard layout has no key for (the Windows-1252 bytes of é and ï, and
# the brackets, which Wine's layout cannot map) arrive as themselves; Ctrl+S opens Save As and
# Alt+F the File menu, which {ESC} closes. The time per typed character is printed.
# Under Wine a Ctrl or Alt sent right after the focus has come back to Notepad (from a closed box
# or ACTIVATE) is lost: its X driver takes the modifiers from the X keyboard once it sees the
# focus arrive. Those lines wait a second first.
case_keys_typing() {
    enter_work
    use_testapp
    local e=$'\xe9' i=$'\xef'
    local fast='The quick brown fox jumps over the lazy dog; PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS! 0123456789 ok.'
    # shellcheck disable=SC2016 # the script's own variables
    write_script KEYS.TVR "${NOTEPAD_START[@]}" \
        'SEND "Hello, World! #1 (a+b)*2 = 50% ~ok? [x] <y> a_b|c:d//e\f{ENTER}"' \
        'SENDKEYS "tab{TAB}x{BKSP}y{LEFT}z{HOME}Q{DEL}{END}{ENTER}"' \
        "SEND \"caf$e na${i}ve\"" \
        'MESSAGE "typed" "Keys"' \
        "ACTIVATE \"$NOTEPAD_TITLE\"" 'SEND "{ENTER}"' 'MESSAGE "one key" "Keys"' \
        "ACTIVATE \"$NOTEPAD_TITLE\"" 'SEND "{ENTER}"' "SEND \"$fast\"" \
        'MESSAGE "timed" "Keys"' \
        "ACTIVATE \"$NOTEPAD_TITLE\"" 'SEND "/Cs"' \
        'WAIT UNTIL "Save As" OPENS' 'WAIT UNTIL "Save As" CLOSES' \
        '$A = ACTIVEWINDOW' 'MESSAGE "Save As closed, " & $A "Keys"' \
        "ACTIVATE \"$NOTEPAD_TITLE\"" 'SEND "/Af"' \
        'WAIT UNTIL "Menu Seen" OPENS' 'SEND "{ESC}{ESC}"' \
        'CLOSE "Menu Seen"' 'WAIT UNTIL "Menu Seen" CLOSES' \
        'SEND "!"' 'MESSAGE "menu closed" "Keys"'
    local typed='Hello, World! #1 (a+b)*2 = 50% ~ok? [x] <y> a_b|c:d/e\\f\r\nQab\tzy\r\ncaf\xe9 na\xefve'
    start_tavrin KEYS
    expect_box "Keys" "typed" "OK" || return
    expect_notepad_text "named and shifted keys" "$typed"
    # From box to box: one key, then the same and the hundred characters.
    local timed base ms
    timed=$(timed_press OK)
    expect_equal "box after one key" "${timed#*|}" "one key"
    base=${timed%%|*}
    timed=$(timed_press OK)
    expect_equal "box after the timed line" "${timed#*|}" "timed"
    ms=$((${timed%%|*} - base))
    echo "typing: box to box ${timed%%|*} ms with ${#fast} characters more than the $base ms" \
        "with one key: $((ms / ${#fast})).$((ms * 10 / ${#fast} % 10)) ms per character"
    expect_notepad_text "the timed line" "$typed\\r\\n\\r\\n$fast"

    probe press OK
    local dialog
    if dialog=$(probe shown "Save As"); then
        expect_equal "Save As class" "$(window_field 5 "$dialog")" "#32770"
        local focus
        focus=$(probe focus)
        expect_equal "Save As in front" "$(report_field foreground-title "$focus")" "Save As"
        probe keys Esc || fail "could not press Esc"
    else
        fail "Ctrl+S opened no Save As"
    fi
    expect_box "Keys" "Save As closed, $NOTEPAD_TITLE" "OK" || return
    probe find "Save As" >/dev/null && fail "Save As is still open"
    probe press OK
    expect_menu "Alt+F"
    signal_script Menu_Seen
    expect_box "Keys" "menu closed" "OK" || return
    expect_no_menu "after {ESC}{ESC}"
    # The keys after the menu reach the text again.
    expect_notepad_text "after the menu" "$typed\\r\\n\\r\\n$fast!"
    probe press OK
    expect_exit 0
}

# KEYON, KEYOFF and TOGGLE switch the lock keys for the whole desktop: with Caps Lock on, the
# script's "abc" and the probe's "a" (another process) come out in capitals; LEDS reads back
# every state that the commands set.
case_lock_keys() {
    enter_work
    local activate="ACTIVATE \"$NOTEPAD_TITLE\""
    # shellcheck disable=SC2016 # the script's own variables
    write_script LOCKS.TVR "${NOTEPAD_START[@]}" 'KEYOFF NUM' 'KEYOFF SCROLL' 'KEYON CAPS' \
        'SEND "abc"' 'MESSAGE "[" & LEDS & "]" "Caps on"' \
        'KEYOFF "caps"' "$activate" 'SEND "abc"' 'MESSAGE "[" & LEDS & "]" "Caps off"' \
        'TOGGLE NUMLOCK' 'TOGGLE Scroll' 'MESSAGE "[" & LEDS & "]" "Toggled"' \
        'TOGGLE N' 'TOGGLE C' "$activate" 'SEND "x"' 'MESSAGE "[" & LEDS & "]" "Toggled"' \
        'KEYON CAPS' 'KEYON SHIFT' 'MESSAGE "[" & LEDS & "]" "Again on"' \
        'KEYOFF C' 'KEYOFF S' "$activate" 'SEND "y"' 'MESSAGE "[" & LEDS & "]" "All off"' \
        'KEYON X' 'TOGGLE 5' 'KEYOFF' 'MESSAGE "after the errors" "Done"'
    start_tavrin LOCKS
    expect_box "Caps on" "[C  ]" "OK" || return
    expect_notepad_text "with Caps Lock on" "ABC"
    # Another program types in capitals too.
    probe activate "$NOTEPAD_TITLE" || fail "could not activate Notepad"
    probe keys a || fail "the probe could not type"
    expect_notepad_text "the probe's key with Caps Lock on" "ABCA"
    probe press OK
    expect_box "Caps off" "[   ]" "OK" || return
    expect_notepad_text "with Caps Lock off" "ABCAabc"
    probe activate "$NOTEPAD_TITLE" || fail "could not activate Notepad"
    probe keys a || fail "the probe could not type"
    expect_notepad_text "the probe's key with Caps Lock off" "ABCAabca"
    probe press OK
    expect_box "Toggled" "[ NS]" "OK" || return
    probe press OK
    expect_box "Toggled" "[C S]" "OK" || return
    expect_notepad_text "after TOGGLE C" "ABCAabcaX"
    probe press OK
    expect_box "Again on" "[C S]" "OK" || return
    probe press OK
    expect_box "All off" "[   ]" "OK" || return
    expect_notepad_text "after KEYOFF" "ABCAabcaXy"
    probe press OK
    expect_failure "Invalid key option specified" 29 || return
    expect_failure "Invalid parameter(s)" 30 || return
    expect_failure "Missing parameter(s)" 31 || return
    expect_box "Done" "after the errors" "OK" || return
    probe press OK
    expect_exit 0
}

# GETKEY and GETCHAR take the key that the probe presses from another process: the box after
# shows its name (Wine's) or character, and Notepad, in front, gets none of the keys that the
# command took. Ctrl+Break ends the wait.
case_get_key() {
    enter_work
    # command | keys the probe presses | what the box shows
    local rows=('GETKEY|F5|F5' 'GETKEY|Enter|Return' 'GETKEY|a|A' 'GETKEY|Esc|Escape'
        'GETCHAR|F5 x|x' 'GETCHAR|Shift+a|A' 'GETCHAR|;|;' 'GETCHAR|Ctrl+b|b'
        'GETCHAR|Up 5|5' 'GETCHAR|Shift+1|!')
    local row lines=("${NOTEPAD_START[@]}") i
    for ((i = 0; i < ${#rows[@]}; i++)); do
        row=${rows[i]}
        # shellcheck disable=SC2016 # the script's own variables
        lines+=("MESSAGE \"$i\" \"Ready\"" "${row%%|*} \$K" 'MESSAGE "[" & $K & "]" "Got"')
    done
    write_script KEYS.TVR "${lines[@]}"
    start_tavrin KEYS
    local keys
    for ((i = 0; i < ${#rows[@]}; i++)); do
        row=${rows[i]}
        expect_box "Ready" "$i" "OK" || return
        probe press OK
        probe activate "$NOTEPAD_TITLE" || fail "could not activate Notepad"
        # The hook is set as soon as the box has gone; it cannot be seen from outside.
        sleep 1
        keys=${row#*|}
        # shellcheck disable=SC2086 # one word a key
        probe keys ${keys%|*} || fail "the probe could not press ${keys%|*}"
        expect_box "Got" "[${row##*|}]" "OK" || return
        expect_notepad_text "after ${row%%|*} took ${keys%|*}" ""
        probe press OK
    done
    expect_exit 0

    local command
    for command in GETCHAR GETKEY; do
        write_script BREAK.TVR "MESSAGE \"$command\" \"Ready\"" "$command \$K" \
            'MESSAGE "not reached"'
        start_tavrin BREAK
        expect_box "Ready" "$command" "OK" || return
        probe press OK
        sleep 1
        if [[ $command == GETCHAR ]]; then
            probe break >/dev/null || fail "could not press Ctrl+Break"
            expect_box "Tavrin" "USER_BREAK" "OK" || return
            probe press OK
            expect_exit 0
        else
            # GETKEY has its key at Ctrl going down; the Break stops the run after the line.
            break_run
        fi
    done
}

# MOUSE on Notepad's text "alpha beta gamma": a move lands where it was sent (clamped to the
# screen), a click places the caret, a double click selects a word, a drag selects from the
# button going down to it coming up, and a right click opens the context menu. A click comes a
# box after its move: under Wine a button pressed at once after a move was seen, now and then,
# where the pointer had been before.
case_mouse() {
    enter_work
    use_testapp
    write_script TYPE.TVR "${NOTEPAD_START[@]}" 'SEND "alpha beta gamma"' 'MESSAGE "typed" "Mouse"'
    start_tavrin TYPE
    expect_box "Mouse" "typed" "OK" || return
    expect_notepad_text "typed" "alpha beta gamma"
    local a0 a4 e7 g11
    if ! { a0=$(probe char-pos "$NOTEPAD_TITLE" 0) && a4=$(probe char-pos "$NOTEPAD_TITLE" 4) &&
        e7=$(probe char-pos "$NOTEPAD_TITLE" 7) && g11=$(probe char-pos "$NOTEPAD_TITLE" 11); }; then
        fail "no positions of Notepad's characters"
        return
    fi
    probe press OK
    expect_exit 0

    write_script MOUSE.TVR "ACTIVATE \"$NOTEPAD_TITLE\"" \
        'MOUSE MOVE 5000 5000' 'MESSAGE "clamped" "Mouse"' \
        "MOUSE MOVE $e7" 'MOUSE LEFT DCLICK' 'MESSAGE "double" "Mouse"' \
        "MOUSE MOVE $g11" 'MESSAGE "moved" "Mouse"' \
        'MOUSE LEFT CLICK' 'MESSAGE "clicked" "Mouse"' \
        "MOUSE MOVE $a0" 'mouse left down' "MOUSE MOVE $a4" 'MOUSE Left Up' \
        'MESSAGE "dragged" "Mouse"' \
        'MOUSE RIGHT CLICK' 'WAIT UNTIL "Menu Seen" OPENS' 'SEND "{ESC}"' \
        'CLOSE "Menu Seen"' 'WAIT UNTIL "Menu Seen" CLOSES' 'MESSAGE "menu closed" "Mouse"' \
        'MOUSE MOVE 10' 'MOUSE LEFT PRESS' 'MOUSE MOVE 1 "2"' 'MESSAGE "errors" "Mouse"'
    start_tavrin MOUSE
    expect_box "Mouse" "clamped" "OK" || return
    expect_equal "pointer after MOUSE MOVE 5000 5000" "$(probe cursor)" "1023 767"
    probe press OK
    expect_box "Mouse" "double" "OK" || return
    expect_equal "selection after the double click on beta" \
        "$(probe selection "$NOTEPAD_TITLE")" "6 11"
    probe press OK
    expect_box "Mouse" "moved" "OK" || return
    expect_equal "pointer after MOUSE MOVE $g11" "$(probe cursor)" "$g11"
    probe press OK
    expect_box "Mouse" "clicked" "OK" || return
    expect_equal "caret after the click before gamma" "$(probe selection "$NOTEPAD_TITLE")" "11 11"
    probe press OK
    expect_box "Mouse" "dragged" "OK" || return
    expect_equal "selection after the drag" "$(probe selection "$NOTEPAD_TITLE")" "0 4"
    probe press OK
    expect_menu "right click"
    signal_script Menu_Seen
    expect_box "Mouse" "menu closed" "OK" || return
    expect_no_menu "after {ESC}"
    local before
    before=$(probe cursor)
    probe press OK
    expect_failure "Missing parameter(s)" 22 || return
    expect_failure "Invalid parameter(s)" 23 || return
    expect_failure "Invalid parameter(s)" 24 || return
    expect_box "Mouse" "errors" "OK" || return
    expect_equal "pointer after the errors" "$(probe cursor)" "$before"
    expect_notepad_text "Notepad's text after the mouse" "alpha beta gamma"
    probe press OK
    expect_exit 0
}

# The lines of the service case's script.
service_script() {
    # shellcheck disable=SC2016 # the script's own variables
    write_script SERVICE.TVR 'TYPE "Hi{ENTER}"' 'SETEXEC 60 70 HIGH' 'GETEXEC #A #B #C' \
        'MESSAGE $#A & " " & $#B & " " & $#C "Service"' 'SETEXEC 0 100 EXCL' \
        'GETEXEC #A #B #C' 'MESSAGE $#A & " " & $#B & " " & $#C "Service"' 'READ' 'REBOOT' \
        'SHUTDOWN' 'MESSAGE "done" "Service"'
}

# The system-service commands with a recording TVRSYS.DLL beside a copy of tavrin.exe: what the
# provider is asked (its log) and what the script sees; then the same script with tavrin.exe
# alone, where each gives "You cannot use the command specified".
case_service() {
    enter_work
    mkdir -p PROGRAM
    cp "$E2E_BIN/tavrin.exe" PROGRAM/
    cp "$E2E_BIN/tvrsys/TVRSYS.DLL" PROGRAM/
    service_script
    E2E_TAVRIN=$E2E_WORK/PROGRAM/tavrin.exe TVRSYS_READ=-7 start_tavrin SERVICE
    expect_box "Service" "60 70 512" "OK" || return
    probe press OK
    # A 0 keeps its place open; the second setting is kept; the flags given replace the others.
    expect_box "Service" "100 70 1" "OK" || return
    probe press OK
    expect_box "Tavrin" "Result = -7" "OK" || return
    probe press OK
    # The service returned from the shutdown: the system is still up.
    expect_failure "You cannot use the command specified" 10 || return
    expect_box "Service" "done" "OK" || return
    probe press OK
    expect_exit 0
    local log
    log=$(tr -d '\r' <PROGRAM/TVRSYS.LOG | tr '\n' '|')
    expect_equal "the provider's log" "$log" \
        "1 2A 23|1 A3 AA|1 17|1 97|1 1C|1 9C|2 512 60 70|3|3|2 1 100 70|3|6|4|5|"
    [[ -e EXITWIN.LOG ]] && fail "SHUTDOWN asked Windows while the service was there"

    # Without the provider.
    local line
    start_tavrin SERVICE
    for line in 1 2 3; do
        expect_failure "You cannot use the command specified" $line || return
    done
    expect_box "Service" "0 0 0" "OK" || return
    probe press OK
    for line in 5 6; do
        expect_failure "You cannot use the command specified" $line || return
    done
    expect_box "Service" "0 0 0" "OK" || return
    probe press OK
    for line in 8 9 10; do
        expect_failure "You cannot use the command specified" $line || return
    done
    expect_box "Service" "done" "OK" || return
    probe press OK
    expect_exit 0
    # Without a service SHUTDOWN asks Windows.
    expect_equal "ExitWindowsEx calls" "$(tr '\n' '|' <EXITWIN.LOG)" "ExitWindowsEx 0 0|"
}

# SHUTDOWN asks Windows to end the session (recorded only, through TAVRIN_EXITWINDOWS_LOG); as
# it does not end, each gives "You cannot use the command specified" and the run goes on. With
# two parameters of which the first is an integer, that integer is Windows' reserved value.
case_shutdown() {
    enter_work
    write_script DOWN.TVR 'SHUTDOWN' 'SHUTDOWN 7 "now"' 'SHUTDOWN 7' 'SHUTDOWN "x" 7' \
        'MESSAGE "still running" "Shutdown"'
    start_tavrin DOWN
    local line
    for line in 1 2 3 4; do
        expect_failure "You cannot use the command specified" $line || return
    done
    expect_box "Shutdown" "still running" "OK" || return
    probe press OK
    expect_exit 0
    expect_equal "ExitWindowsEx calls" "$(tr '\n' '|' <EXITWIN.LOG)" \
        "ExitWindowsEx 0 0|ExitWindowsEx 0 7|ExitWindowsEx 0 0|ExitWindowsEx 0 0|"
}

# The typing example against Wine's Notepad: the two lines typed, saved through Save As as
# TYPED.TXT in the current folder, read back by the script after Notepad has closed.
case_example_typing() {
    enter_work
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    sed 's/\r*$/\r/' "$here/../../examples/typing.tvr" >TYPING.TVR
    start_tavrin TYPING
    expect_box "Typing example" "Hello from Tavrin! / Typed by a script." "OK" || return
    probe press OK
    expect_box "Typing example" "3 lines read; Notepad open: 0" "OK" || return
    probe find "TYPED.TXT - Notepad" >/dev/null && fail "Notepad is still open"
    probe press OK
    expect_exit 0
    local saved=TYPED.TXT
    [[ -e $saved ]] || { fail "no TYPED.TXT in the current folder: $(ls)"; return; }
    expect_equal "TYPED.TXT" "$(od -An -c "$saved" | tr -s ' \n' ' ')" \
        "$(printf 'Hello from Tavrin!\r\nTyped by a script.\r\n' | od -An -c | tr -s ' \n' ' ')"
}

# The editor's menu commands, posted as the menu would send them (ids of res/resource.h).
IDM_NEW=1501
IDM_OPEN=1502
IDM_RUN=1504
IDM_SAVE=1505
IDM_SAVE_AS=1506
IDM_EXIT=1509
IDM_CUT=1522
IDM_COPY=1523
IDM_PASTE=1524
IDM_GOTO=1533
IDM_HELP_INDEX=1563
IDM_ABOUT=1564
IDM_INSERT_ALERT=202
IDM_INSERT_DATE=505
ALERT_TEMPLATE="Alert [string] {string} {options}"
# Wine's own box of a Save dialog (its caption is the dialog's).
WINE_REPLACE_TEXT='File already exists.\nDo you want to replace it?'

# Saves the editor's text as a file through File, Save As: save_as TITLE FILE
save_as() {
    probe command "$1" $IDM_SAVE_AS
    choose_file "$SAVE_DIALOG" "$(winpath "$2")"
    expect_caption "after Save As" "Tavrin - $(basename "$2")"
}

# Opens a file of the work folder through File, Open: open_script TITLE NAME
open_script() {
    probe command "$1" $IDM_OPEN
    choose_file "$OPEN_DIALOG" "$2"
    expect_caption "after Open" "Tavrin - ${2^^}"
}

expect_no_box() {
    probe box 0 >/dev/null && fail "$1 was taken for a message box"
}

# A script typed into the editor and saved as a new file through the Save dialog, byte for byte;
# the save question's buttons on New, Open and Exit; Open names the file in capitals; Wine's
# overwrite question belongs to the Save dialog.
case_editor_files() {
    start_editor
    local first=$E2E_WORK/FIRST.TVR title="Tavrin - FIRST.TVR" dump report
    local two='MESSAGE "one"\r\nMESSAGE "two"'
    probe chars "$EDITOR_UNTITLED" 'MESSAGE "one"\rMESSAGE "two"'
    probe command "$EDITOR_UNTITLED" $IDM_SAVE_AS
    dump=$(probe dialog "$SAVE_DIALOG") || fail "no Save dialog"
    expect_equal "Save dialog owner" "$(report_field owner "$dump")" "$EDITOR_UNTITLED"
    expect_equal "Save dialog types" "$(dialog_control "$dump" 1136)" "Tavrin Files (*.TVR)"
    expect_no_box "the Save dialog"
    choose_file "$SAVE_DIALOG" "$(winpath "$first")"
    expect_caption "after Save As" "$title"
    expect_file "saved script" "$first" "$two"

    probe chars "$title" '\r; three'
    probe command "$title" $IDM_NEW
    expect_save_question FIRST.TVR Cancel "$title"
    expect_equal "text after Cancel" "$(probe edit-text "$title")" "$two\\r\\n; three"
    probe command "$title" $IDM_EXIT
    expect_save_question FIRST.TVR No "$title"
    expect_exit 0
    expect_file "file after No" "$first" "$two"

    # The name is typed in small letters.
    # shellcheck disable=SC2119 # no script: the editor
    start_tavrin
    probe shown "$EDITOR_UNTITLED" >/dev/null || fail "no editor window"
    probe command "$EDITOR_UNTITLED" $IDM_OPEN
    probe dialog "$OPEN_DIALOG" >/dev/null || fail "no Open dialog"
    expect_no_box "the Open dialog"
    choose_file "$OPEN_DIALOG" first.tvr
    expect_caption "after Open" "$title"
    expect_equal "opened text" "$(probe edit-text "$title")" "$two"

    # The question on Open: Cancel opens no dialog; No and Yes open it (cancelled here), Yes
    # after saving.
    probe select "$title" 100 100
    probe chars "$title" '\r; four'
    local four="$two\\r\\n; four"
    probe command "$title" $IDM_OPEN
    expect_save_question FIRST.TVR Cancel "$title"
    probe dialog "$OPEN_DIALOG" 1000 >/dev/null && fail "an Open dialog came after Cancel"
    local button
    for button in No Yes; do
        probe command "$title" $IDM_OPEN
        expect_save_question FIRST.TVR $button "$title"
        probe dialog "$OPEN_DIALOG" >/dev/null || fail "no Open dialog after $button"
        probe click "$OPEN_DIALOG" 2
        probe gone "$OPEN_DIALOG" 5000 || fail "the Open dialog stayed"
        expect_equal "text after $button and a cancelled Open" "$(probe edit-text "$title")" "$four"
        [[ $button == Yes ]] || expect_file "file after No on Open" "$first" "$two"
    done
    expect_file "saved by the question" "$first" "$four"
    expect_caption "after a cancelled Open" "$title"

    probe command "$title" $IDM_SAVE_AS
    choose_file "$SAVE_DIALOG" "$(winpath "$first")"
    if report=$(probe --owner "$SAVE_DIALOG" box); then
        expect_equal "overwrite question" \
            "$(report_field caption "$report")|$(report_field text "$report")" \
            "$SAVE_DIALOG|$WINE_REPLACE_TEXT"
        probe --owner "$SAVE_DIALOG" press No
    else
        fail "no overwrite question"
    fi
    probe click "$SAVE_DIALOG" 2
    probe gone "$SAVE_DIALOG" 5000 || fail "the Save dialog stayed"

    probe chars "$title" '!'
    probe command "$title" $IDM_EXIT
    expect_save_question FIRST.TVR Cancel "$title"
    expect_state "after a cancelled Exit" "$title" yes no
    probe command "$title" $IDM_EXIT
    expect_save_question FIRST.TVR Yes "$title"
    expect_exit 0
    expect_file "saved on Exit" "$first" "$four!"
}

# New after a Save As, the text changed since and the question answered No: the new text replaces
# the old without the edit control drawing from freed memory (it crashed in five runs of eight
# while the editor's text was swapped in as a block).
case_editor_new_after_save() {
    start_editor
    probe chars "$EDITOR_UNTITLED" 'MESSAGE "one"'
    save_as "$EDITOR_UNTITLED" "$E2E_WORK/FIRST.TVR"
    probe chars "Tavrin - FIRST.TVR" '\r; two'
    probe command "Tavrin - FIRST.TVR" $IDM_NEW
    expect_save_question FIRST.TVR No "Tavrin - FIRST.TVR"
    expect_caption "after New" "$EDITOR_UNTITLED"
    probe command "$EDITOR_UNTITLED" $IDM_EXIT
    expect_exit 0
}

# File, Run: the script's boxes come with the main window hidden, and menu commands posted
# meanwhile (Exit, New) change nothing; afterwards the window is back with the script and the
# file untouched. A screenshot of the editor holding the script is kept.
case_editor_run() {
    start_editor
    write_script RUN.TVR 'MESSAGE "first" "One"' 'MESSAGE "second" "Two"'
    cp RUN.TVR RUN.KEEP
    open_script "$EDITOR_UNTITLED" RUN.TVR
    local title="Tavrin - RUN.TVR" main
    probe command "$title" $IDM_RUN
    expect_box "One" "first" "OK"
    main=$(probe find "$title") || fail "no main window during the run"
    expect_equal "main window visible during the run" "$(window_field 2 "$main")" 0
    probe command "$title" $IDM_EXIT
    probe command "$title" $IDM_NEW
    probe press OK
    expect_box "Two" "second" "OK"
    probe press OK
    main=$(probe shown "$title" 5000) || fail "the main window did not come back"
    expect_equal "main window minimised after the run" "$(window_field 3 "$main")" 0
    expect_equal "text after the run" "$(probe edit-text "$title")" \
        'MESSAGE "first" "One"\r\nMESSAGE "second" "Two"\r\n'
    cmp -s RUN.TVR RUN.KEEP || fail "the run changed RUN.TVR"

    if [[ -n $E2E_IMPORT && -n $E2E_CONVERT ]]; then
        local artefact=${E2E_ARTEFACTS:-$E2E_WORK}/editor-script.png area colours
        mkdir -p "$(dirname "$artefact")"
        area=$(report_field rect "$(probe state "$title")")
        sleep 0.5
        screenshot "$artefact" "$area" || fail "no screenshot"
        colours=$(area_colours "$artefact" "$(identify -format %wx%h+0+0 "$artefact" 2>/dev/null ||
            echo 100x100+0+0)" | wc -l)
        ((colours >= 4)) || fail "screenshot of the editor: only $colours colours"
        echo "screenshot: $artefact"
    fi
    probe command "$title" $IDM_EXIT
    expect_exit 0
}

# A save that cannot write (a folder where the file was; the file held open by another
# program) says "Unable to write to file.", and the editor stays with its text: Exit does not
# go on after it, and the held file keeps its old bytes.
case_editor_save_fails() {
    start_editor
    local title="Tavrin - KEEP.TVR"
    probe chars "$EDITOR_UNTITLED" 'MESSAGE "kept"'
    save_as "$EDITOR_UNTITLED" "$E2E_WORK/KEEP.TVR"
    rm KEEP.TVR
    mkdir KEEP.TVR
    probe chars "$title" ' more'
    probe command "$title" $IDM_SAVE
    expect_box "Tavrin" "Unable to write to file." "OK" no
    probe press OK
    expect_equal "text after the failed save" "$(probe edit-text "$title")" 'MESSAGE "kept" more'
    expect_caption "after the failed save" "$title"
    rmdir KEEP.TVR

    printf 'old' >KEEP.TVR
    lock_file KEEP.TVR 10000
    local locker=$!
    probe command "$title" $IDM_EXIT
    expect_save_question KEEP.TVR Yes "$title"
    expect_box "Tavrin" "Unable to write to file." "OK" no
    probe press OK
    expect_state "after the failed save on Exit" "$title" yes no
    wait "$locker"
    expect_file "the held file" KEEP.TVR 'old'
    probe command "$title" $IDM_EXIT
    expect_save_question KEEP.TVR No "$title"
    expect_exit 0
    # No temporary file of the failed saves is left behind.
    expect_equal "files left" "$(find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')" \
        "KEEP.TVR lock.out tavrin.log "
}

# Insert puts a template at the caret and replaces a selection; the change is one the save
# question asks about: a Save As dialog cancelled from it keeps the editor open, one that names
# a file saves the text before the program ends.
case_editor_insert() {
    start_editor
    local u=$EDITOR_UNTITLED
    probe chars "$u" 'x '
    probe command "$u" $IDM_INSERT_ALERT
    probe wait-text "$u" "x $ALERT_TEMPLATE" >/dev/null || fail "Alert was not inserted"
    probe chars "$u" ' word'
    local before="x $ALERT_TEMPLATE "
    probe select "$u" ${#before} $((${#before} + 4))
    probe command "$u" $IDM_INSERT_DATE
    probe wait-text "$u" "${before}Date" >/dev/null ||
        fail "Date did not replace the word: $(probe edit-text "$u")"
    local caret
    caret=$(probe caret "$u")
    expect_equal "caret after Date" "$(report_field start "$caret") $(report_field end "$caret")" \
        "$((${#before} + 4)) $((${#before} + 4))"

    probe command "$u" $IDM_EXIT
    expect_save_question "(untitled)" Yes "$u"
    probe click "$SAVE_DIALOG" 2 || fail "no Save dialog from the question"
    probe gone "$SAVE_DIALOG" 5000 || fail "the Save dialog stayed"
    expect_state "after the cancelled Save As" "$u" yes no
    probe command "$u" $IDM_EXIT
    expect_save_question "(untitled)" Yes "$u"
    choose_file "$SAVE_DIALOG" "$(winpath INSERTED.TVR)"
    expect_exit 0
    expect_file "saved on Exit" INSERTED.TVR "${before}Date"
}

# Goto asks in the input box and puts the caret at the start of the line; 0, 65537 and a word
# are no line numbers; Cancel moves nothing.
case_editor_goto() {
    start_editor
    local u=$EDITOR_UNTITLED i text="" dump caret
    for ((i = 1; i <= 60; i++)); do text+="; line $i\\r\\n"; done
    probe set-edit-text "$u" "$text" || fail "could not set the editor's text"
    probe command "$u" $IDM_GOTO
    dump=$(probe dialog --owner "$u") || fail "no input box"
    expect_equal "input box caption" "$(report_field caption "$dump")" ""
    expect_equal "input box prompt" "$(dialog_control "$dump" 304)" "Goto which line number?"
    expect_equal "input box field" "$(dialog_control "$dump" 301)" "1"
    expect_no_box "the input box"
    probe set-text --owner "$u" 301 50
    probe click --owner "$u" 1
    # "; line N\r\n" is 10 characters for N < 10, 11 after.
    local start50=$((9 * 10 + 40 * 11))
    sleep 0.3
    caret=$(probe caret "$u")
    expect_equal "caret at line 50" \
        "$(report_field start "$caret") $(report_field end "$caret") $(report_field line "$caret")" \
        "$start50 $start50 49"
    (($(report_field first "$caret") > 0)) || fail "line 50 was not scrolled into view"
    local bad report
    for bad in 0 65537 word; do
        probe command "$u" $IDM_GOTO
        probe set-text --owner "$u" 301 "$bad"
        probe click --owner "$u" 1
        if report=$(probe --owner "$u" box); then
            expect_equal "Goto $bad" \
                "$(report_field caption "$report")|$(report_field text "$report")|$(report_field buttons "$report")" \
                "Tavrin|Not a valid line number.|OK"
            probe --owner "$u" press OK
        else
            fail "no box for Goto $bad"
        fi
    done
    probe command "$u" $IDM_GOTO
    probe set-text --owner "$u" 301 3
    probe click --owner "$u" 2
    sleep 0.3
    expect_equal "caret after a cancelled Goto" "$(report_field start "$(probe caret "$u")")" \
        "$start50"
    probe command "$u" $IDM_EXIT
    expect_exit 0
}

# The screen at X Y shows the program's logo: expect_logo WHAT FILE X Y
expect_logo() {
    local try differing=""
    mkdir -p "$(dirname "$2")"
    # The box may still be drawing: a few tries.
    for ((try = 0; try < 10; try++)); do
        sleep 0.3
        screenshot "$2" "$3 $4 $(($3 + 160)) $(($4 + 80))" || continue
        differing=$(pixels_differing "$2" "$E2E_SOURCE/res/companylogo.bmp")
        [[ $differing == 0 ]] && break
    done
    expect_equal "$1: pixels differing from companylogo.bmp" "$differing" 0
}

# About: the dialog centred on the screen, owned by the main window, its logo the bitmap's
# pixels exactly.
case_editor_about() {
    if [[ -z $E2E_IMPORT || -z $E2E_CONVERT || -z $E2E_COMPARE ]]; then
        echo "ImageMagick is missing" >&2
        exit 77
    fi
    start_editor
    local u=$EDITOR_UNTITLED dump
    probe command "$u" $IDM_ABOUT
    dump=$(probe dialog "About Tavrin") || fail "no About box"
    expect_equal "About owner" "$(report_field owner "$dump")" "$u"
    expect_equal "About release" "$(dialog_control "$dump" 998)" "Release Date 12-Mar-93"
    expect_no_box "the About box"
    local r c
    read -r -a r <<<"$(report_field rect "$dump")"
    read -r -a c <<<"$(report_field client "$dump")"
    expect_equal "About position" "${r[0]} ${r[1]}" \
        "$(((1024 - (r[2] - r[0])) / 2)) $(((768 - (r[3] - r[1])) / 2))"
    local x=$((c[0] + (c[2] - c[0]) / 2 - 80)) y=$((c[1] + (c[3] - c[1]) - 86))
    local logo=${E2E_ARTEFACTS:-$E2E_WORK}/about-logo.png
    expect_logo "logo" "$logo" $x $y
    # Covered and uncovered, the box draws its logo again.
    probe cover $((x - 20)) $((y - 20)) $((x + 100)) $((y + 100)) 500
    expect_logo "logo after a repaint" "$E2E_WORK/logo-again.png" $x $y
    probe click "About Tavrin" 1
    probe gone "About Tavrin" 5000 || fail "the About box stayed"
    probe command "$u" $IDM_EXIT
    expect_exit 0
}

# Waits until the clipboard holds TEXT.
expect_clipboard() {
    local got="" i
    for ((i = 0; i < 50; i++)); do
        got=$(probe clipboard-read 2>/dev/null) && [[ $got == "$2" ]] && return 0
        sleep 0.1
    done
    fail "$1: the clipboard holds '$got', expected '$2'"
}

# Copy, Cut and Paste go through the clipboard.
case_editor_clipboard() {
    start_editor
    local u=$EDITOR_UNTITLED
    probe set-edit-text "$u" 'alpha beta' || fail "could not set the editor's text"
    probe clipboard empty
    probe select "$u" 0 5
    probe command "$u" $IDM_COPY
    expect_clipboard "after Copy" alpha
    probe select "$u" 6 10
    probe command "$u" $IDM_CUT
    expect_clipboard "after Cut" beta
    probe wait-text "$u" 'alpha ' >/dev/null || fail "Cut left '$(probe edit-text "$u")'"
    probe clipboard text gamma || fail "could not set the clipboard"
    probe select "$u" 0 0
    probe command "$u" $IDM_PASTE
    probe wait-text "$u" 'gammaalpha ' >/dev/null || fail "Paste gave '$(probe edit-text "$u")'"
    probe command "$u" $IDM_EXIT
    expect_save_question "(untitled)" No "$u"
    expect_exit 0
}

# Help opens the manual beside the program in Notepad, while the editor goes on answering.
case_editor_help() {
    start_editor
    local u=$EDITOR_UNTITLED window
    probe command "$u" $IDM_HELP_INDEX
    if window=$(probe title-like TAVRIN Notepad); then
        local report
        report=$(probe answers "$u" 1000)
        expect_equal "editor answers with the manual open" "$(report_field answered "$report")" yes
        probe command "$u" $IDM_INSERT_ALERT
        probe wait-text "$u" "$ALERT_TEMPLATE" >/dev/null || fail "the editor took no Insert"
        probe close "$(cut -f 2 <<<"$window")"
    else
        fail "no Notepad with the manual"
    fi
    probe command "$u" $IDM_EXIT
    expect_save_question "(untitled)" No "$u"
    expect_exit 0
}

# COMMFILEBOX in a batch script: the dialog, owned by the hidden main window, shows the script's
# title and filter; the file chosen reaches the variables, a cancel empties them.
case_commfilebox() {
    enter_work
    clear_dialog_memory
    printf 'x' >CHOSEN.TVR
    # shellcheck disable=SC2016 # the script's own variables
    write_script PICK.TVR \
        'COMMFILEBOX FILENAME $N PATHNAME $P "Pick a script" "Scripts (*.TVR)|*.TVR|"' \
        'MESSAGE "[" & $N & "|" & $P & "]" "Chosen"' \
        'COMMFILEBOX FILENAME $N PATHNAME $P' \
        'MESSAGE "[" & $N & "|" & $P & "]" "Cancelled"'
    start_tavrin PICK
    local owner="Tavrin - PICK.TVR" dump path
    path=$(winpath CHOSEN.TVR)
    dump=$(probe dialog --owner "$owner") || fail "no file dialog"
    expect_equal "dialog caption" "$(report_field caption "$dump")" "Pick a script"
    expect_equal "dialog types" "$(dialog_control "$dump" 1136)" "Scripts (*.TVR)"
    choose_file --owner "$owner" "$path"
    expect_box "Chosen" "[CHOSEN.TVR|${path//\\/\\\\}]" "OK"
    probe press OK
    dump=$(probe dialog --owner "$owner") || fail "no second file dialog"
    expect_equal "untitled dialog caption" "$(report_field caption "$dump")" ""
    probe click --owner "$owner" 2
    expect_box "Cancelled" "[|]" "OK"
    probe press OK
    expect_exit 0
}
