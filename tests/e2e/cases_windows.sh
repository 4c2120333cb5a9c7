# The end-to-end tests of the geometry, application switching, MDI and menu commands, one
# function each, sourced by run_case.sh after lib.sh and cases.sh.

# Runs rows of "LINES|EXPECTED" as one script, a box "Step N" after each row's lines (several
# lines of a row separated by "~"). At each step it runs CHECK N EXPECTED, which takes the boxes
# up to the step's own (step_box N) and looks at the desktop, then answers that box. The line
# number of the first line of step N is step_line[N].
# run_steps FILE CHECK ROW...
run_steps() {
    local file=$1 check=$2 row lines=() i=0 line
    shift 2
    step_line=()
    for row in "$@"; do
        i=$((i + 1))
        step_line[i]=$((${#lines[@]} + 1))
        IFS='~' read -r -a line <<<"${row%%|*}"
        lines+=("${line[@]}" "MESSAGE \"after step $i\" \"Step $i\"")
    done
    write_script "$file" "${lines[@]}"
    start_tavrin "${file%.TVR}"
    i=0
    for row in "$@"; do
        i=$((i + 1))
        "$check" "$i" "${row#*|}" || return 1
        probe press OK
    done
    expect_exit 0
}

step_box() {
    expect_box "Step $1" "after step $1" "OK"
}

# The lines of testapp's log after line FROM, without their tick counts, joined by "|".
log_events() {
    tail -n +$(($2 + 1)) "$1" | cut -d' ' -f2- | tr '\n' '|'
}

# Starts testapp (started with show SHOW) and waits until its window TITLE is up.
# start_testapp TITLE SHOW [ARGS...]
start_testapp() {
    local title=$1 show=$2
    shift 2
    run_program "testapp.exe ${title// /_} $*" "$show"
    probe wait "$title" >/dev/null || fail "testapp '$title' did not come up"
}

# SIZE and MOVE by title, with a bare word before the numbers, and on the active window (a bare
# word in first place is no title); the alignment commands on the 1024 x 768 screen. MOVE and
# the alignments keep the size exactly, ten CENTERs in a row too. A maximised window moves and
# stays maximised, RESTORE gives back its old rectangle; a minimised one moves only its icon.
# The errors leave the window as it was.
case_geometry() {
    enter_work
    use_testapp
    start_testapp "Geo Target" 1
    local go='ACTIVATE "Geo Target"~' centred='yes no no 362 284 662 484'
    # shellcheck disable=SC2016 # the script's own variables
    local read_back='#A = XPOS~#B = YPOS~#C = WIDTH~#D = HEIGHT~MESSAGE $#A & " " & $#B & " " & $#C & " " & $#D "Box"'
    local errors='SIZE 300~SIZE "Geo Target" 300~MOVE "Geo Target" TO 70000 10~MOVE "Geo Target" A B 1 2'
    local icon_size='SIZE "Geo Target" 300 300'
    # lines | visible iconic zoomed rect
    local rows=('SIZE "Geo Target" 300 200|yes no no 120 80 420 280'
        'MOVE "Geo" TO 10 20|yes no no 10 20 310 220'
        "${go}MOVE Notepad 30 40|yes no no 30 40 330 240"
        "${go}MOVE 50 60|yes no no 50 60 350 260"
        "${go}CENTER|yes no no 362 284 662 484"
        "${go}LEFT|yes no no 0 284 300 484"
        "${go}RIGHT|yes no no 724 284 1024 484"
        "${go}TOP 5 6|yes no no 724 0 1024 200"
        "${go}BOTTOM|yes no no 724 568 1024 768"
        "${go}#I = 0~:Again~CENTER~#I = #I + 1~IF #I < 10 THEN GOTO Again|$centred"
        "${go}$read_back|* * * 362 284 662 484"
        "$errors|$centred"
        'MAXIMIZE "Geo Target"~MOVE "Geo Target" 50 60|yes no yes 50 60 1082 836'
        'RESTORE "Geo Target"|yes no no 362 284 662 484'
        "MINIMIZE \"Geo Target\"~MOVE \"Geo Target\" 500 500~$icon_size|yes yes no 500 500 660 524"
        "RESTORE \"Geo Target\"|$centred")
    run_steps GEO.TVR geometry_step "${rows[@]}"
}

# At each step of case_geometry: the read-back and the errors, then the rectangle.
geometry_step() {
    local first=${step_line[$1]}
    case $1 in
    11)
        expect_box "Box" "362 284 301 201" "OK" && probe press OK
        ;;
    12)
        expect_failure "Missing parameter(s)" "$first"
        expect_failure "Invalid parameter(s)" $((first + 1))
        expect_failure "Invalid parameter(s)" $((first + 2))
        expect_failure "Invalid parameter(s)" $((first + 3))
        ;;
    esac
    step_box "$1" || return 1
    local state
    read -r -a state <<<"$2"
    expect_state "geometry step $1" "Geo Target" "${state[@]:0:3}" "${state[*]:3}"
}

# The titled windows below tavrin.exe's main window, topmost first, but the "Default IME"
# windows that every thread has: "TITLE|TITLE|...".
titled_below_main() {
    probe list | awk -F'\t' '$5 == "MarvaneWClass" { below = 1; next }
        below && $6 != "" && $5 != "IME" { printf "%s|", $6 }'
}

# NEXTAPP activates the first titled window below the main window, PREVAPP the bottom-most,
# hidden ones too; neither takes a "Default IME" window (one lies right below the main window,
# one at the bottom of the list). With no other titled window both do nothing and report
# nothing. At each box the order of the windows that the next command walks is checked too.
case_app_switching() {
    enter_work
    use_testapp
    run_steps ALONE.TVR app_switching_step 'NEXTAPP~PREVAPP||'
    start_testapp "First Below" 1
    start_testapp "Second Below" 1
    start_testapp "Hidden Below" 1 hidden
    # shellcheck disable=SC2016 # the script's own variables
    local show='~$A = ACTIVEWINDOW~MESSAGE $A "Active"'
    local close_hidden='CLOSE "Hidden Below"~WAIT UNTIL "Hidden Below" CLOSES'
    # lines | window made active | titled windows below the main window afterwards
    local rows=("NEXTAPP$show|Hidden Below|Hidden Below|Second Below|First Below|"
        "PREVAPP$show|First Below|Hidden Below|First Below|Second Below|"
        "PREVAPP$show|Second Below|Hidden Below|Second Below|First Below|"
        'NEXTAPP~WAIT UNTIL "Foreground Seen" OPENS||*'
        "$close_hidden~NEXTAPP$show|Second Below|Second Below|First Below|")
    run_steps SWITCH.TVR app_switching_step "${rows[@]}"
}

# At a step of case_app_switching: the window made active, then the order below the main window.
app_switching_step() {
    local active=${2%%|*} order=${2#*|}
    if [[ $order == "*" ]]; then
        # The hidden window right below the main window is the foreground, and stays hidden.
        local i state
        for ((i = 0; i < 50; i++)); do
            state=$(probe state "Hidden Below")
            [[ $(report_field foreground "$state") == yes ]] && break
            sleep 0.1
        done
        expect_equal "foreground after NEXTAPP" "$(report_field foreground "$state")" yes
        expect_equal "visible after NEXTAPP" "$(report_field visible "$state")" no
        signal_script Foreground_Seen
    fi
    if [[ -n $active ]]; then
        expect_box "Active" "$active" "OK" || return 1
        probe press OK
    fi
    step_box "$1" || return 1
    [[ $order == "*" ]] && return
    local below
    below=$(titled_below_main)
    expect_equal "titled windows below the main window at step $1" "$below" "$order"
    [[ $below == "$order" ]] || probe list >&2
}

# The documents of testapp's MDI frame TITLE, sorted by title, one a line:
# "TITLE: ICONIC ZOOMED ACTIVE L T R B".
mdi_documents() {
    probe children "$1" | awk -F'\t' '$9 == "TargetDoc" { print $10 ": " $5 " " $6 " " $7 " " $8 }' |
        sort
}

# The title of the first top-level window of class CLASS whose title begins with PREFIX (the
# probe's escapes undone: a backslash comes doubled).
title_of_class() {
    local title
    title=$(probe list | awk -F'\t' -v class="$1" -v prefix="$2" \
        '$5 == class && index($6, prefix) == 1 { print $6; exit }')
    echo "${title//\\\\/\\}"
}

# The state of testapp's documents, ";" after each: "TITLE: ICONIC ZOOMED ACTIVE L T R B;...".
mdi_state() {
    mdi_documents "$(title_of_class TargetFrame "MDI Target")" | tr '\n' ';'
}

# The MDI commands on testapp's three documents (made in a cascade, the last active): maximise
# and restore the active one, tile, cascade; two documents minimised by their frame (SC_MINIMIZE
# sent on to the maximised document) take the icon slots at the foot of the client; one brought
# back by MDIACTIVATE and MDIRESTORE (maximised, as it was before) and restored again leaves a
# gap that MDIALIGN closes; tile and cascade leave the icons' row free. MDIMINIMIZE is not
# available. Then real programs: Program Manager's client has no documents (MDIMAXIMIZE and
# MDITILE do nothing and report nothing), MDIRESTORE brings the maximised document of the Wine
# File Manager back to its normal size, and a program without an MDI client is refused.
case_mdi() {
    enter_work
    use_testapp
    start_testapp "MDI Target" 1 mdi mdi.log
    run_program "progman.exe" 1
    probe wait "Program Manager" >/dev/null || fail "Program Manager did not come up"
    run_program "winefile.exe" 1
    local i
    for ((i = 0; i < 100; i++)); do
        [[ -n $(title_of_class WFS_Frame "Wine File Manager - [") ]] && break
        sleep 0.1
    done
    ((i < 100)) || fail "no Wine File Manager with a maximised document came up"
    start_testapp "Plain Target" 1
    local go='ACTIVATE "MDI Target"~'
    local one='Doc One: 0 0 0' two='Doc Two: 0 0 0' three='doc three: 0 0 1'
    local cascade="$one 124 122 528 348;"
    local icons='Doc Two: 1 0 0 284 412 444 436;doc three: 1 0 0 124 412 284 436;'
    local aligned='Doc Two: 1 0 0 124 412 284 436;'
    # lines | frame title | documents after the step (after SC_MINIMIZE at steps 5 and 6), or
    # for the Wine File Manager whether its document is zoomed
    local made="$one 124 122 364 282;$two 146 144 386 304;"
    local zoomed='doc three: 0 1 1 120 99 620 440;'
    local rows=("${go}MDIMAXIMIZE|MDI Target - [doc three]|$made$zoomed"
        "${go}MDIRESTORE|MDI Target|$made$three 168 166 408 326;"
        "${go}MDITILE|MDI Target|$one 452 122 616 436;$two 288 122 452 436;$three 124 122 288 436;"
        "${go}MDICASCADE|MDI Target|$cascade$two 146 144 550 370;$three 168 166 572 392;"
        "${go}MDIMAXIMIZE|MDI Target - [doc three]|${cascade}Doc Two: 0 0 1 146 144 550 370;${icons#*;}"
        "${go}MDIMAXIMIZE|MDI Target - [Doc Two]|Doc One: 0 0 1 124 122 528 348;$icons"
        "${go}MDIACTIVATE \"doc three\"~MDIRESTORE|MDI Target - [doc three]|$cascade${icons%%;*};$zoomed"
        "${go}MDIRESTORE|MDI Target|$cascade${icons%%;*};$three 168 166 572 392;"
        "${go}MDIALIGN|MDI Target|$cascade$aligned$three 168 166 572 392;"
        "${go}MDITILE|MDI Target|$one 370 122 616 254;$aligned$three 124 122 370 254;"
        "${go}MDICASCADE|MDI Target|$one 124 122 550 263;$aligned$three 146 144 572 285;"
        "${go}MDIMINIMIZE|MDI Target|$one 124 122 550 263;$aligned$three 146 144 572 285;"
        'ACTIVATE "Program Manager"~MDIMAXIMIZE~MDITILE|Program Manager|'
        'ACTIVATE "Wine File Manager"~MDIRESTORE|Wine File Manager|0'
        'ACTIVATE "Plain Target"~MDITILE|Plain Target|')
    run_steps MDI.TVR mdi_step "${rows[@]}"
}

# At a step of case_mdi: the frame's title and its documents.
mdi_step() {
    local title=${2%%|*} documents=${2#*|} first=${step_line[$1]}
    case $1 in
    12) expect_failure "You cannot use the command specified" $((first + 1)) ;;
    15) expect_failure "Not an MDI application error" $((first + 1)) ;;
    esac
    step_box "$1" || return 1
    case $1 in
    13)
        expect_equal "Program Manager's title" "$(title_of_class PMMain "")" "$title"
        expect_equal "Program Manager's documents" \
            "$(probe children "$title" | awk -F'\t' '$9 != "MDIClient"' | wc -l)" 0
        ;;
    14)
        expect_equal "the Wine File Manager's title" "$(title_of_class WFS_Frame "")" "$title"
        expect_equal "its document zoomed" "$(probe children "$title" |
            awk -F'\t' '$9 == "WFS_Tree" { print $6 }')" "$documents"
        ;;
    15) ;;
    *)
        expect_equal "testapp's title at step $1" "$(title_of_class TargetFrame "MDI Target")" "$title"
        if (($1 == 5 || $1 == 6)); then
            # The frame passes SC_MINIMIZE on to its maximised document.
            probe command "$title" 61472 || fail "could not send SC_MINIMIZE to '$title'"
            local i
            for ((i = 0; i < 50; i++)); do
                [[ $(title_of_class TargetFrame "MDI Target") == "MDI Target" ]] && break
                sleep 0.1
            done
        fi
        expect_equal "testapp's documents at step $1" "$(mdi_state)" "$documents"
        ;;
    esac
}

# Waits until the foreground window is titled FOREGROUND and the focus is on a window titled
# FOCUS of class CLASS, then lets the script go on (signal_script SIGNAL).
# expect_focus WHAT FOREGROUND FOCUS CLASS SIGNAL
expect_focus() {
    local i report got
    for ((i = 0; i < 50; i++)); do
        report=$(probe focus)
        got="$(report_field foreground-title "$report")|$(report_field focus-title "$report")|$(
            report_field focus-class "$report")"
        [[ $got == "$2|$3|$4" ]] && break
        sleep 0.1
    done
    expect_equal "$1: foreground, focus and its class" "$got" "$2|$3|$4"
    signal_script "$5"
}

# FOCUSON and MDIACTIVATE on testapp's documents: the first document in Z order whose title
# begins with the text, in the same case, becomes the active document and takes the focus
# (ACTIVECHILD, the probe's view of the focus, the client's active document and the document's
# own WM_MDIACTIVATE); the errors. Then in Notepad's Find dialog, which has no MDI client, the
# focus moves from the text field to the button "Cancel".
case_focus_on() {
    enter_work
    use_testapp
    start_testapp "Focus Target" 1 mdi focus.log
    local go='ACTIVATE "Focus Target"~'
    # shellcheck disable=SC2016 # the script's own variables
    local show='~$A = ACTIVECHILD~MESSAGE $A "Focus"'
    local find
    find="$(printf '%s~' "${NOTEPAD_START[@]}")CHOOSEMENU 2 0~WAIT UNTIL \"Find\" OPENS~ACTIVATE \"Find\""
    # lines | ACTIVECHILD (the active document)
    local rows=("${go}FOCUSON \"Doc\"~WAIT UNTIL \"Seen Doc\" OPENS$show|Doc Two"
        "${go}MDIACTIVATE \"doc\"$show|doc three"
        "${go}MDIACTIVATE \"Doc One\"$show|Doc One"
        "${go}FOCUSON \"DOC\"~FOCUSON~FOCUSON 5~FOCUSON \"\"~ACTIVATE \"Focus Target\"$show|Doc One"
        "$find~FOCUSON \"Cancel\"~WAIT UNTIL \"Seen Cancel\" OPENS$show|Cancel")
    focus_log=$(wc -l <focus.log)
    run_steps FOCUS.TVR focus_step "${rows[@]}"
}

# At a step of case_focus_on.
focus_step() {
    local first=${step_line[$1]}
    case $1 in
    1) expect_focus "FOCUSON \"Doc\"" "Focus Target" "Doc Two" TargetDoc Seen_Doc ;;
    4)
        expect_failure "No window exists with the title specified" $((first + 1))
        expect_failure "Missing parameter(s)" $((first + 2))
        expect_failure "Invalid parameter(s)" $((first + 3))
        expect_failure "$E2E_EMPTY_STRING" $((first + 4))
        ;;
    5) expect_focus "FOCUSON \"Cancel\"" "Find" "Cancel" Button Seen_Cancel ;;
    esac
    expect_box "Focus" "$2" "OK" || return 1
    probe press OK
    step_box "$1" || return 1
    (($1 == 5)) && return
    local active
    active=$(mdi_documents "Focus Target" | awk '$(NF - 4) == 1' | sed 's/:.*//')
    expect_equal "the active document at step $1" "$active" "$2"
    local activated
    activated=$(log_events focus.log "$focus_log" | tr '|' '\n' | grep 'WM_MDIACTIVATE active=1' |
        tr '\n' '|')
    ((focus_log = $(wc -l <focus.log)))
    (($1 == 4)) && return
    expect_equal "documents activated at step $1" "$activated" "child \"$2\" WM_MDIACTIVATE active=1|"
}
# ALIGN puts every minimised top-level window into the icon slots along the foot of the screen,
# in Z order from the top: tavrin.exe's hidden main window first, then the two minimised
# testapps, one of whose icons was moved away; parameters are ignored.
case_align() {
    enter_work
    use_testapp
    start_testapp "Icon One" 6
    start_testapp "Icon Two" 6
    # lines | main window, Icon Two, Icon One
    local rows=('MOVE "Icon One" 500 500|320 744 480 768|160 744 320 768|500 500 660 524'
        'ALIGN|0 744 160 768|160 744 320 768|320 744 480 768'
        'MOVE "Icon Two" 600 300~ALIGN 1 2|0 744 160 768|160 744 320 768|320 744 480 768')
    run_steps ALIGN.TVR align_step "${rows[@]}"
}

align_step() {
    local rects
    IFS='|' read -r -a rects <<<"$2"
    step_box "$1" || return 1
    expect_state "main window at step $1" "Tavrin - ALIGN.TVR" no yes no "${rects[0]}"
    expect_state "Icon Two at step $1" "Icon Two" yes yes no "${rects[1]}"
    expect_state "Icon One at step $1" "Icon One" yes yes no "${rects[2]}"
}

# Waits for the modal box CAPTION that a CHOOSEMENU opened, checks that the script waits
# meanwhile (no box of its own comes), and closes the box.
# close_modal CAPTION SCRIPT_WINDOW
close_modal() {
    probe shown "$1" >/dev/null || { fail "no box '$1' came"; return 1; }
    probe --owner "$2" box 1500 >/dev/null && fail "the script went on while '$1' was open"
    if ! probe close "$1" || ! probe gone "$1" >/dev/null; then
        fail "could not close '$1'"
    fi
}

# CHOOSEMENU on testapp's menu, its log showing each command received: paths of two and three
# positions, a grayed item (sent anyway); a separator, a pop-up, a position past the end, a
# negative one, a missing menu and an item that opens no pop-up are refused, and so are too few
# numbers and a word. Help > About keeps the script on its line until its modal box is closed,
# and so does Notepad's Help > About Notepad. Ctrl+Break while testapp's About box is open ends
# the run and leaves the box up.
case_choose_menu() {
    enter_work
    use_testapp
    start_testapp "Menu Target" 1 menu.log
    local go='ACTIVATE "Menu Target"~' bad=""
    local position
    for position in "0 2" "0 3" "0 9" "0 (-1)" "7 0" "0 0 0" "0" "0 X"; do
        bad+="${go}CHOOSEMENU $position~"
    done
    # lines | commands that testapp received
    local rows=("${go}CHOOSEMENU 0 0|WM_COMMAND id=101|"
        "${go}CHOOSEMENU 0 3 1|WM_COMMAND id=112|"
        "${go}CHOOSEMENU 1 1|WM_COMMAND id=202|"
        "${bad%\~}|"
        "${go}CHOOSEMENU 1 0|WM_COMMAND id=201|about box closed|"
        "$(printf '%s~' "${NOTEPAD_START[@]}")CHOOSEMENU 4 1|")
    menu_log=$(wc -l <menu.log)
    run_steps MENU.TVR choose_menu_step "${rows[@]}" || return

    write_script BREAK.TVR 'ACTIVATE "Menu Target"' 'CHOOSEMENU 1 0' 'MESSAGE "not reached"'
    start_tavrin BREAK
    probe --owner "Menu Target" box "$E2E_TIMEOUT_MS" >/dev/null || fail "no About box came"
    menu_log=$(wc -l <menu.log)
    local pressed
    pressed=$(probe break) || fail "could not press Ctrl+Break"
    expect_equal "another program had the focus" "$(report_field focused "$pressed")" "yes"
    # The break is silent or shows USER_BREAK (a box without an owner, unlike the About box),
    # depending on where in the line it is seen.
    local i report
    for ((i = 0; i < 40; i++)); do
        # shellcheck disable=SC2154 # set by start_tavrin
        kill -0 "$tavrin_pid" 2>/dev/null || break
        if report=$(probe --owner "" box 250); then
            expect_equal "break box" "$(report_field caption "$report")|$(report_field text "$report")" \
                "Tavrin|USER_BREAK"
            probe --owner "" press OK
            break
        fi
    done
    expect_exit 0
    report=$(probe --owner "Menu Target" box 0) || fail "the About box went with the run"
    expect_equal "the box left open" "$(report_field caption "$report")" "About Target"
    expect_equal "testapp's log after the break" "$(log_events menu.log "$menu_log" |
        tr '|' '\n' | grep -E '^(WM_COMMAND|about)' | tr '\n' '|')" ""
}

# At a step of case_choose_menu.
choose_menu_step() {
    local first=${step_line[$1]} i
    case $1 in
    4)
        for ((i = 1; i <= 6; i++)); do
            expect_failure "No such menu exists as specified" $((first + 2 * i - 1))
        done
        expect_failure "Missing parameter(s)" $((first + 13))
        expect_failure "Invalid parameter(s)" $((first + 15))
        ;;
    5) close_modal "About Target" "Tavrin - MENU.TVR" ;;
    6) close_modal "About Notepad" "Tavrin - MENU.TVR" ;;
    esac
    step_box "$1" || return 1
    expect_equal "testapp's commands at step $1" "$(log_events menu.log "$menu_log" |
        tr '|' '\n' | grep -E '^(WM_COMMAND|about)' | tr '\n' '|')" "$2"
    menu_log=$(wc -l <menu.log)
}

# The example that puts Notepad and Program Manager side by side and opens Notepad's About box
# through its menu.
case_example_arrange() {
    enter_work
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    sed 's/\r*$/\r/' "$here/../../examples/arrange.tvr" >ARRANGE.TVR
    start_tavrin ARRANGE
    expect_box "Arrange example" "Notepad at x = 0, Program Manager at x = 512." "OK" || return
    expect_state "Notepad" "Untitled - Notepad" yes no no "0 0 512 768"
    expect_state "Program Manager" "Program Manager" yes no no "512 0 1024 768"
    probe press OK
    close_modal "About Notepad" "Tavrin - ARRANGE.TVR"
    expect_box "Arrange example" "The About box has been closed." "OK" || return
    probe press OK
    expect_exit 0
    probe find "Untitled - Notepad" >/dev/null && fail "Notepad is still open"
    probe find "Program Manager" >/dev/null && fail "Program Manager is still open"
}
