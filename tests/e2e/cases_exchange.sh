# End-to-end tests of the input and list boxes, the clipboard, DDE, network drives, user windows
# and drawing, sourced by run_case.sh after lib.sh and cases.sh.
# shellcheck disable=SC2016 # the scripts' own $ variables stay in single quotes
# shellcheck disable=SC2154 # here: run_case.sh's folder

# Waits for the input or list box of CAPTION ("-" for an empty one) and checks its prompt, the
# text of its field (input box) and that it sits in the middle of the screen.
# expect_exchange_dialog WHAT CAPTION PROMPT [FIELD]
expect_exchange_dialog() {
    local report rect
    if ! report=$(probe dialog "$2" "$E2E_TIMEOUT_MS"); then
        fail "$1: no dialog titled '$2'"
        return 1
    fi
    expect_equal "$1: prompt" "$(dialog_control "$report" 304)" "$3"
    [[ -z ${4+set} ]] || expect_equal "$1: field" "$(dialog_control "$report" 301 Edit)" "$4"
    read -r -a rect <<<"$(report_field rect "$report")"
    local width=$((rect[2] - rect[0])) height=$((rect[3] - rect[1])) screen
    read -r -a screen <<<"${E2E_SCREEN/x/ }"
    expect_equal "$1: position" "${rect[0]} ${rect[1]}" \
        "$(((screen[0] - width) / 2)) $(((screen[1] - height) / 2))"
}

# INPUT: the box shows its caption, prompt and starting text, centred; what is typed replaces the
# starting text, Enter is OK, OK at once keeps the starting text, Cancel stores the empty text, a
# longer answer keeps 254 characters, and a missing prompt fails (the error box comes, so no
# input box is up).
case_input_box() {
    enter_work
    local long
    long=$(printf '%0300d' 0 | tr 0 w)
    write_script INPUT.TVR 'INPUT $A "What is your name?" "friend" "Ask the user"' \
        'MESSAGE "[" & $A & "]" "Typed"' \
        'INPUT $B "Keep it?" "as it was"' 'MESSAGE "[" & $B & "]" "At once"' \
        '$C = "before"' 'INPUT $C "Cancel me" "gone" "Cancelled"' 'MESSAGE "[" & $C & "]" "Cancel"' \
        'INPUT $[7] "Long" "" "Long"' 'MESSAGE $[7] "Long answer"' \
        '$D = "kept"' 'INPUT $D' 'MESSAGE "[" & $D & "]" "After the error"'
    start_tavrin INPUT

    expect_exchange_dialog "typed" "Ask the user" "What is your name?" "friend" || return
    # The starting text is selected, so typing replaces it.
    probe keys Shift+a n n Enter
    expect_box "Typed" "[Ann]" "OK"
    probe press OK

    expect_exchange_dialog "no caption" "-" "Keep it?" "as it was" || return
    probe click - 1
    expect_box "At once" "[as it was]" "OK"
    probe press OK

    expect_exchange_dialog "cancelled" "Cancelled" "Cancel me" "gone" || return
    probe click Cancelled 2
    expect_box "Cancel" "[]" "OK"
    probe press OK

    expect_exchange_dialog "long" "Long" "Long" "" || return
    probe set-text Long 301 "$long" || fail "could not set the long answer"
    probe click Long 1
    expect_box "Long answer" "${long:0:254}" "OK"
    probe press OK

    expect_failure "Missing parameter(s)" 11
    expect_box "After the error" "[kept]" "OK"
    probe press OK
    expect_exit 0
}

# ARRAYBOX: the list shows the non-empty elements sorted without regard to case (a byte order
# would put Banana first); Space toggles items, Enter is OK; LINES counts every item chosen
# while only the receiving elements are filled; OK with nothing chosen and Cancel give LINES 0
# and leave the array; too few numbers fail.
case_array_box() {
    enter_work
    write_script LIST.TVR '$[1] = "pear"' '$[2] = "apple"' '$[3] = ""' '$[4] = "fig"' \
        '$[5] = "Banana"' '$[6] = "cherry"' '$[13] = "keep"' \
        'ARRAYBOX "Pick some fruit" "Fruit" 1 6 11 12' '#C = LINES' \
        'MESSAGE $#C & ":" & $[11] & "," & $[12] & "," & $[13] "Chosen"' \
        '$[21] = "old"' 'ARRAYBOX 1 6 21 22' '#C = LINES' \
        'MESSAGE $#C & ":" & $[21] "None chosen"' \
        'ARRAYBOX "Cancel me" 1 6 21 22 "Cancelled"' '#C = LINES' \
        'MESSAGE $#C & ":" & $[21] "Cancel"' \
        'ARRAYBOX "Too few" 1 6' 'MESSAGE "on" "After the error"'
    start_tavrin LIST

    expect_exchange_dialog "chosen" "Fruit" "Pick some fruit" || return
    # The list has the focus: the first and third items (apple, cherry) and the last (pear).
    probe keys Space Down Down Space End Space Enter
    expect_box "Chosen" "3:apple,cherry,keep" "OK"
    probe press OK

    expect_exchange_dialog "none chosen" "-" "" || return
    probe click - 1
    expect_box "None chosen" "0:old" "OK"
    probe press OK

    expect_exchange_dialog "cancelled" "Cancelled" "Cancel me" || return
    probe keys Space Esc
    expect_box "Cancel" "0:old" "OK"
    probe press OK

    expect_failure "Invalid parameter(s)" 18
    expect_box "After the error" "on" "OK"
    probe press OK
    expect_exit 0
}

# GETCLIPBOARD and SETCLIPBOARD with the probe and with Notepad: only CR LF ends a line, a final
# CR LF makes no extra element, an empty element is an empty line; Notepad pastes what the
# script put there (Ctrl+V) and the script reads what Notepad copied; a clipboard without text
# changes nothing; a last index below the first puts the empty text there.
case_clipboard() {
    enter_work
    probe clipboard text 'one\r\nlone\nLF\r\nthree\r\n' || fail "could not set the clipboard"
    write_script CLIP.TVR '$[4] = "keep"' 'GETCLIPBOARD 1' '#N = LINES' \
        'MESSAGE $#N & ":" & $[1] & "|" & $[2] & "|" & $[3] & "|" & $[4] "Read"' \
        '$[1] = "Name"' '$[2] = ""' '$[3] = "Address"' 'SETCLIPBOARD 1 3' '#N = LINES' \
        'MESSAGE $#N "Written"' \
        "${NOTEPAD_START[@]}" 'SEND "/Cv"' 'SEND "More"' 'MESSAGE "pasted" "Notepad"' \
        "ACTIVATE \"$NOTEPAD_TITLE\"" 'SEND "/Ca/Cc"' 'MESSAGE "copied" "Notepad"' \
        'GETCLIPBOARD 10' '#N = LINES' \
        'MESSAGE $#N & ":" & $[10] & "|" & $[11] & "|" & $[12] & "|" & $[13] "From Notepad"' \
        'GETCLIPBOARD 10' '#N = LINES' 'MESSAGE $#N & ":" & $[10] "No text"' \
        'SETCLIPBOARD 5 4' '#N = LINES' 'MESSAGE $#N "Nothing written"' \
        'GETCLIPBOARD' 'SETCLIPBOARD 1000' 'MESSAGE "on" "After the errors"'
    start_tavrin CLIP

    expect_box "Read" '3:one|lone\nLF|three|keep' "OK" || return
    probe press OK
    expect_box "Written" "3" "OK"
    expect_clipboard "written" 'Name\r\n\r\nAddress\r\n'
    probe press OK
    expect_box "Notepad" "pasted" "OK" || return
    expect_notepad_text "pasted" 'Name\r\n\r\nAddress\r\nMore'
    probe press OK
    expect_box "Notepad" "copied" "OK"
    expect_clipboard "copied by Notepad" 'Name\r\n\r\nAddress\r\nMore'
    probe press OK
    expect_box "From Notepad" "4:Name||Address|More" "OK"
    probe clipboard bitmap || fail "could not put a bitmap on the clipboard"
    probe press OK
    expect_box "No text" "0:Name" "OK"
    probe press OK
    expect_box "Nothing written" "0" "OK"
    expect_clipboard "nothing written" ''
    probe press OK
    expect_failure "Missing parameter(s)" 29
    expect_failure "Invalid parameter(s)" 30
    expect_box "After the errors" "on" "OK"
    probe press OK
    expect_exit 0
}

# Starts our DDE server for SERVICE, logging to LOG, and waits until it is registered.
# start_dde_server SERVICE LOG
start_dde_server() {
    "$WINE" "$E2E_BIN/ddeserver.exe" "$1" "$(winpath "$2")" >>"$E2E_WORK/ddeserver.out" 2>&1 &
    local i
    for ((i = 0; i < 100; i++)); do
        grep -q "^READY service=$1" "$2" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the DDE server for $1 did not start"
    return 1
}

# The folders of Wine's Start Menu programs in the prefix, where PROGMAN makes its groups.
progman_groups_folder() {
    local folder
    for folder in "$E2E_PREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs; do
        [[ -d $folder ]] && { echo "$folder"; return 0; }
    done
    return 1
}

case_dde_cleanup() {
    [[ -n ${dde_group:-} ]] && rm -rf "$dde_group"
    stop_wine
}

# DDEEXEC, DDEPOKE and DDEPEEK against our logging server (names in any case, what reaches the
# server byte for byte, a refused execute or poke no error, a peek cut to 254 characters, an
# unknown item the empty text) and against Wine's PROGMAN; the errors for no server, a refused
# topic, an empty command and a missing variable.
case_dde() {
    enter_work
    local log=$E2E_WORK/DDE.LOG groups
    groups=$(progman_groups_folder) || { fail "no Start Menu folder in the prefix"; return; }
    # Global, for the trap.
    dde_group=$groups/TavE2E
    rm -rf "$dde_group"
    trap case_dde_cleanup EXIT
    start_dde_server TAVTEST "$log" || return
    write_script DDE.TVR 'DDEEXEC "tavtest" "data" "[open(x)]"' \
        'DDEPOKE "TAVTEST" "DATA" "Colour" "Blue"' 'DDEPEEK "TAVTEST" "DATA" "colour" $A' \
        'DDEPEEK "TAVTEST" "DATA" "Name" $B' 'DDEPEEK "TAVTEST" "DATA" "Long" $[1]' \
        '$C = "old"' 'DDEPEEK "TAVTEST" "DATA" "Nothing" $C' \
        'DDEPOKE "TAVTEST" "DATA" "Colour" ""' 'DDEPEEK "TAVTEST" "DATA" "Colour" $D' \
        'DDEEXEC "TAVTEST" "REFUSE" "[refused]"' 'DDEPOKE "TAVTEST" "REFUSE" "Item" "x"' \
        'MESSAGE "[" & $A & "|" & $B & "|" & $C & "|" & $D & "]" "Peeked"' \
        'MESSAGE $[1] "Long"' \
        'DDEEXEC "TAVTEST" "NOTOPIC" "[x]"' 'DDEEXEC "NOSERVICE" "DATA" "[x]"' \
        'DDEEXEC "TAVTEST" "DATA" ""' 'DDEPEEK "TAVTEST" "DATA" "Name"' \
        'DDEEXEC "PROGMAN" "PROGMAN" "[CreateGroup(TavE2E)]"' \
        'DDEPEEK "PROGMAN" "PROGMAN" "Groups" $G' 'MESSAGE $G "Groups"' \
        'DDEEXEC "PROGMAN" "PROGMAN" "[DeleteGroup(TavE2E)]"' \
        'DDEEXEC "TAVTEST" "DATA" "[quit]"' 'MESSAGE "done" "DDE"'
    start_tavrin DDE

    expect_box "Peeked" "[Blue|Tavrin test server||]" "OK" || return
    probe press OK
    expect_box "Long" "$(printf '%0254d' 0 | tr 0 x)" "OK"
    probe press OK
    local no_dde="DDE is not operating properly"
    expect_failure "$no_dde" 14
    expect_failure "$no_dde" 15
    expect_failure "An empty string was used for a parameter which requires a non-empty string" 16
    expect_failure "Missing parameter(s)" 17
    local report
    if report=$(probe box "$E2E_TIMEOUT_MS"); then
        expect_equal "PROGMAN box caption" "$(report_field caption "$report")" "Groups"
        grep -q '\(^\|\\n\)TavE2E\\r' <<<"$(report_field text "$report")" ||
            fail "PROGMAN's groups lack TavE2E: $(report_field text "$report")"
    else
        fail "no box of PROGMAN's groups"
    fi
    [[ -d $dde_group ]] || fail "PROGMAN made no folder $dde_group"
    probe press OK
    expect_box "DDE" "done" "OK"
    [[ -d $dde_group ]] && fail "PROGMAN did not delete $dde_group"
    probe press OK
    expect_exit 0
    # Every line reaches the server as its text and a NUL; the refused topic connected, the
    # empty command never did. A name may arrive in the first spelling of an equal one ("data"
    # for "DATA": names are kept as atoms), so letter case is not compared.
    local expected=('READY service=TAVTEST'
        'CONNECT topic=data' 'EXECUTE topic=data len=10 data="[open(x)]\x00"'
        'CONNECT topic=data' 'POKE topic=data item=Colour len=5 data="Blue\x00"'
        'CONNECT topic=data' 'REQUEST topic=data item=colour'
        'CONNECT topic=data' 'REQUEST topic=data item=Name'
        'CONNECT topic=data' 'REQUEST topic=data item=Long'
        'CONNECT topic=data' 'REQUEST topic=data item=Nothing'
        'CONNECT topic=data' 'POKE topic=data item=Colour len=1 data="\x00"'
        'CONNECT topic=data' 'REQUEST topic=data item=Colour'
        'CONNECT topic=REFUSE' 'EXECUTE topic=REFUSE len=10 data="[refused]\x00"'
        'CONNECT topic=REFUSE' 'POKE topic=REFUSE item=Item len=2 data="x\x00"'
        'CONNECT topic=NOTOPIC'
        'CONNECT topic=data' 'EXECUTE topic=data len=7 data="[quit]\x00"')
    local got
    # The server writes its log in text mode: CR LF.
    got=$(tr -d '\r' <"$log" 2>/dev/null)
    expect_equal "the DDE server's log" "${got,,}" "$(printf '%s\n' "${expected[@],,}")"
}

NETWORK_PROVIDERS='HKLM\System\CurrentControlSet\Control\NetworkProvider'
TAVNP_SERVICE='HKLM\System\CurrentControlSet\Services\TavNP'

# Installs our network provider into the prefix's registry (mpr.dll reads the list when a
# program starts); remove_network_provider takes it out again.
install_network_provider() {
    if "$WINE" reg query "$NETWORK_PROVIDERS" >/dev/null 2>&1; then
        fail "the prefix already has network providers: not touched"
        return 1
    fi
    tavnp_installed=1
    if ! { "$WINE" reg add "$NETWORK_PROVIDERS\\Order" /v ProviderOrder /d TavNP /f &&
        "$WINE" reg add "$TAVNP_SERVICE\\NetworkProvider" /v ProviderPath \
            /d "$(winpath "$E2E_BIN/netprovider/tavnp.dll")" /f &&
        "$WINE" reg add "$TAVNP_SERVICE\\NetworkProvider" /v Name /d "Tavrin Test Network" /f
    } >/dev/null; then
        fail "could not install the network provider"
        return 1
    fi
}

remove_network_provider() {
    [[ -n ${tavnp_installed:-} ]] || return 0
    "$WINE" reg delete "$NETWORK_PROVIDERS" /f >/dev/null 2>&1
    "$WINE" reg delete "$TAVNP_SERVICE" /f >/dev/null 2>&1
    tavnp_installed=""
}

case_network_cleanup() {
    remove_network_provider
    stop_wine
}

# Network drives: without a provider (as Wine comes) GETCONNECTION of C: stores "" with no error
# and connecting, disconnecting and asking for a device that is not there fail; with our provider
# installed for the run, connect and disconnect reach it (a drive or a printer port, with or
# without a password) and everything it refuses fails with the network error. No password
# reaches the provider's log or the program's output.
case_network() {
    enter_work
    local net_error="A network error has occurred" wrong="Wr0ngPa55" right="opensesame"
    trap case_network_cleanup EXIT
    write_script PLAIN.TVR '$P = "old"' 'GETCONNECTION C: $P' 'MESSAGE "[" & $P & "]" "C:"' \
        "NETCONNECT F: \\\\SERVER\\SHARE $wrong" 'NETDISCONNECT F:' \
        '$Q = "kept"' 'GETCONNECTION Q: $Q' 'MESSAGE "[" & $Q & "]" "Q:"' \
        'NETCONNECT F: "\\SERVER\SHARE" ""' 'NETCONNECT F:' 'MESSAGE "end" "Plain"'
    start_tavrin PLAIN
    expect_box "C:" "[]" "OK" || return
    probe press OK
    expect_failure "$net_error" 4
    expect_failure "$net_error" 5
    expect_failure "$net_error" 7
    expect_box "Q:" "[kept]" "OK"
    probe press OK
    expect_failure "An empty string was used for a parameter which requires a non-empty string" 9
    expect_failure "Missing parameter(s)" 10
    expect_box "Plain" "end" "OK"
    probe press OK
    expect_exit 0

    install_network_provider || return
    local log=$E2E_WORK/TAVNP.LOG
    export TAVNP_LOG
    TAVNP_LOG=$(winpath "$log")
    write_script NET.TVR 'NETCONNECT F: \\SERVER\SHARE' 'NETCONNECT f: \\server\share' \
        "NETCONNECT G: \\\\SERVER\\LOCKED $wrong" "NETCONNECT G: \"\\\\SERVER\\LOCKED\" \"$right\"" \
        "NETCONNECT H: \\\\NOPE\\X $right" 'NETDISCONNECT F:' 'NETDISCONNECT F:' \
        'NETDISCONNECT G:' 'NETCONNECT LPT1 \\SERVER\SHARE' 'NETDISCONNECT lpt1' \
        'MESSAGE "end" "Provider"'
    start_tavrin NET
    expect_failure "$net_error" 2
    expect_failure "$net_error" 3
    expect_failure "$net_error" 5
    expect_failure "$net_error" 7
    expect_box "Provider" "end" "OK"
    probe press OK
    expect_exit 0
    unset TAVNP_LOG
    # What reached the provider, the passwords by their lengths (none given is the empty one).
    local expected=('ADD remote=\\SERVER\SHARE local=F: password=given len=0 -> 0'
        'ADD remote=\\SERVER\SHARE local=F: password=given len=0 -> 85'
        'ADD remote=\\SERVER\LOCKED local=G: password=given len=9 -> 86'
        'ADD remote=\\SERVER\LOCKED local=G: password=given len=10 -> 0'
        'ADD remote=\\NOPE\X local=H: password=given len=10 -> 67'
        'CANCEL name=F: force=1 -> 0' 'CANCEL name=F: force=1 -> 2250' 'CANCEL name=G: force=1 -> 0'
        'ADD remote=\\SERVER\SHARE local=LPT1 password=given len=0 -> 0'
        'CANCEL name=LPT1 force=1 -> 0')
    expect_equal "the provider's log" "$(tr -d '\r' <"$log" 2>/dev/null)" \
        "$(printf '%s\n' "${expected[@]}")"
    local file
    for file in "$log" "$E2E_WORK/tavrin.log"; do
        grep -q -e "$wrong" -e "$right" "$file" 2>/dev/null && fail "a password is in $file"
    done
    remove_network_provider
}

# The example of the input and list boxes, answered once and cancelled once.
case_example_ask_user() {
    enter_work
    sed 's/\r*$/\r/' "$here/../../examples/ask_user.tvr" >ASK.TVR
    start_tavrin ASK
    expect_exchange_dialog "name" "Ask the user" "What is your name?" "friend" || return
    probe keys Shift+a n n Enter
    expect_exchange_dialog "colours" "Ask the user" "Which colours do you like, Ann?" || return
    # Sorted: Blue, green, Red, yellow.
    probe keys Down Space Down Down Space Enter
    expect_box "Ask the user" "Hello, Ann. You like green, yellow." "OK"
    probe press OK
    expect_exit 0

    start_tavrin ASK
    expect_exchange_dialog "name" "Ask the user" "What is your name?" "friend" || return
    probe click "Ask the user" 2
    expect_exchange_dialog "colours" "Ask the user" "Which colours do you like, stranger?" ||
        return
    probe keys Space Esc
    expect_box "Ask the user" "Hello, stranger. You chose no colour." "OK"
    probe press OK
    expect_exit 0
}

# The example that copies a file's lines through the clipboard into Notepad.
case_example_clipboard() {
    enter_work
    sed 's/\r*$/\r/' "$here/../../examples/clipboard_notepad.tvr" >CLIP.TVR
    start_tavrin CLIP
    expect_box "Clipboard example" \
        "3 lines put on the clipboard, 3 read back: Shopping list" "OK" || return
    expect_notepad_text "pasted" 'Shopping list\r\n- bread\r\n- milk\r\n'
    probe press OK
    expect_box "Clipboard example" "The list is in Notepad now." "OK" || return
    probe press OK
    expect_exit 0
}

# User windows and drawing.

# The test pictures, 13 x 10 pixels (rows padded), as DIB files: B<bits><B|T>.BMP for 1, 4, 8
# and 24 bits per pixel, bottom-up (B) and top-down (T). Quadrants of four colours (two at 1 bit,
# as a chequer) and a white pixel at (1, 1), so that a flipped or shifted picture shows.
# The same script (bmp.py, written beside them) gives each pixel's colour to the checker.
write_test_bitmaps() {
    cat >"$1/bmp.py" <<'PY'
import struct
W, H = 13, 10
RED, GREEN, BLUE, YELLOW, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 255, 255)

def index(bits, x, y):
    if bits == 1:
        return ((x >= 6) ^ (y >= 5)) ^ (x == 1 and y == 1)
    return 4 if (x == 1 and y == 1) else (x >= 6) + 2 * (y >= 5)

def palette(bits):
    return [RED, BLUE] if bits == 1 else [RED, GREEN, BLUE, YELLOW, WHITE]

def colour(bits, x, y):
    return palette(bits)[index(bits, x, y)]

# 8 bits with a short colour table (biClrUsed 5), 1 and 4 bits with a full one.
def bmp(bits, topdown):
    pal = palette(bits) if bits <= 8 else []
    used = len(pal) if bits == 8 else 0
    table = pal + [(0, 0, 0)] * ((1 << bits) - len(pal)) if bits < 8 else pal
    stride = (W * bits + 31) // 32 * 4
    rows = []
    for y in range(H):
        row = bytearray()
        if bits == 24:
            for x in range(W):
                r, g, b = colour(bits, x, y)
                row += bytes((b, g, r))
        else:
            acc = n = 0
            for x in range(W):
                acc = (acc << bits) | index(bits, x, y)
                n += bits
                if n == 8:
                    row.append(acc)
                    acc = n = 0
            if n:
                row.append(acc << (8 - n))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows if topdown else rows[::-1])
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in table)
    off = 14 + 40 + len(colours)
    info = struct.pack("<IiiHHIIiiII", 40, W, -H if topdown else H, 1, bits, 0, len(data), 2835,
                       2835, used, 0)
    return b"BM" + struct.pack("<IHHI", off + len(data), 0, 0, off) + info + colours + data

if __name__ == "__main__":
    import sys
    for bits in (1, 4, 8, 24):
        for topdown in (False, True):
            name = "%s/B%d%s.BMP" % (sys.argv[1], bits, "T" if topdown else "B")
            with open(name, "wb") as f:
                f.write(bmp(bits, topdown))
PY
    python3 "$1/bmp.py" "$1"
}

# The drawing of case_drawing, as the checker knows it: the user window's client area is at
# screen (11, 11), 298 x 198, grey, the pictures in a row at client (8 + 24 i, 8), the text's
# box at client (8, 40), within 120 x 24 pixels, black on white; the second window's client
# (401, 11), 98 x 48, all red.
DRAWING_PICTURES=(B1B B1T B4B B4T B8B B8T B24B B24T)

# Compares a screenshot with the drawing, pixel by pixel; prints what differs.
# check_drawing WHAT SCREENSHOT
check_drawing() {
    local ppm=$E2E_WORK/check.ppm result
    "$E2E_CONVERT" "$2" -depth 8 "$ppm" || { fail "$1: could not read the screenshot"; return; }
    if ! result=$(python3 - "$E2E_WORK" "$ppm" "${DRAWING_PICTURES[@]}" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import bmp
data = open(sys.argv[2], "rb").read()
magic, size, depth, pixels = data.split(b"\n", 3)
width, height = map(int, size.split())
def at(x, y):
    i = (y * width + x) * 3
    return tuple(pixels[i:i + 3])
GREY, RED, BLACK, WHITE = (128, 128, 128), (255, 0, 0), (0, 0, 0), (255, 255, 255)
expected = {}
for y in range(198):
    for x in range(298):
        expected[(11 + x, 11 + y)] = GREY
for i, name in enumerate(sys.argv[3:]):
    bits = int(name[1:-1])
    for y in range(bmp.H):
        for x in range(bmp.W):
            expected[(11 + 8 + 24 * i + x, 11 + 8 + y)] = bmp.colour(bits, x, y)
text = {(11 + 8 + x, 11 + 40 + y) for x in range(120) for y in range(24)}
for y in range(48):
    for x in range(98):
        expected[(401 + x, 11 + y)] = RED
wrong = [(p, at(*p), c) for p, c in sorted(expected.items()) if p not in text and at(*p) != c]
# The glyphs are the host's font, smoothed: only their box is fixed, its corner at (8, 40).
drawn = [p for p in text if at(*p) != GREY]
shades = [at(*p) for p in drawn]
coloured = [c for c in shades if not c[0] == c[1] == c[2]]
corner = (min(p[0] for p in drawn), min(p[1] for p in drawn)) if drawn else None
problems = ["%d pixels differ, the first %s" % (len(wrong), wrong[:3])] if wrong else []
if shades.count(BLACK) < 20 or shades.count(WHITE) < 100 or coloured or corner != (19, 51):
    problems.append("text box at %s: %d black, %d white, %d coloured" % (
        corner, shades.count(BLACK), shades.count(WHITE), len(coloured)))
print("; ".join(problems))
PY
    ); then
        fail "$1: the checker failed"
    elif [[ -n $result ]]; then
        fail "$1: $result"
    fi
}

# Takes a screenshot into FILE once the drawing shows (the screen may be behind for a moment).
# shot_drawing WHAT FILE
shot_drawing() {
    local try
    for ((try = 0; try < 10; try++)); do
        "$E2E_IMPORT" -window root "$2" && [[ -z $(failures=0 check_drawing "$1" "$2" 2>&1) ]] &&
            return 0
        sleep 0.3
    done
    check_drawing "$1" "$2"
}

# Pictures of every depth, both row orders, text and paint in two user windows come on the
# screen exactly where and as drawn (a later paint covers a picture); an unset handle, a cut
# picture, a missing file and a quoted colour fail and draw nothing; the drawing is still there
# after another window covered it and went away, and after Notepad was moved over it and away.
case_drawing() {
    if [[ -z $E2E_CONVERT || -z $E2E_IMPORT ]]; then
        echo "ImageMagick is missing: no screenshot" >&2
        exit 77
    fi
    enter_work
    write_test_bitmaps "$E2E_WORK" || { fail "could not write the test pictures"; return; }
    local lines=('CREATEWINDOW @W 10 10 300 200' 'PAINTWINDOW @W gray') i
    for ((i = 0; i < ${#DRAWING_PICTURES[@]}; i++)); do
        lines+=("DISPLAYBITMAP @W \"${DRAWING_PICTURES[i]}.BMP\" $((8 + 24 * i)) 8")
    done
    lines+=('WRITETEXT @W "Tavrin" 8 40' 'CREATEWINDOW @R 400 10 100 50' 'PAINTWINDOW @R Yellow'
        'DISPLAYBITMAP @R "B24B.BMP" 4 4' 'PAINTWINDOW @R RED'
        'PAINTWINDOW @Z RED' 'DISPLAYBITMAP @W "TRUNC.BMP" 0 0' 'DISPLAYBITMAP @W "NONE.BMP" 0 0'
        'PAINTWINDOW @W "RED"' 'MESSAGE "drawn" "Drawing"'
        "${NOTEPAD_START[@]}" "MOVE \"$NOTEPAD_TITLE\" TO 0 0" 'MESSAGE "covered" "Drawing"'
        "MOVE \"$NOTEPAD_TITLE\" TO 600 500" 'MESSAGE "uncovered" "Drawing"')
    write_script DRAW.TVR "${lines[@]}"
    # Its headers whole, its rows cut short.
    head -c 300 B24B.BMP >TRUNC.BMP
    start_tavrin DRAW
    local artefacts=${E2E_ARTEFACTS:-$E2E_WORK}
    mkdir -p "$artefacts"

    # Failed drawings draw nothing: the screenshots show none of them.
    expect_failure "No window exists with the handle specified" \
        "$(script_line DRAW.TVR 'PAINTWINDOW @Z RED')"
    expect_failure "The file specified is not a valid bitmap file" \
        "$(script_line DRAW.TVR 'DISPLAYBITMAP @W "TRUNC.BMP" 0 0')"
    expect_failure "A DOS error has occurred" \
        "$(script_line DRAW.TVR 'DISPLAYBITMAP @W "NONE.BMP" 0 0')"
    expect_failure "Invalid parameter(s)" "$(script_line DRAW.TVR 'PAINTWINDOW @W "RED"')"
    expect_box "Drawing" "drawn" "OK" || return
    shot_drawing "drawn" "$E2E_WORK/drawn.png"
    cp "$E2E_WORK/drawn.png" "$artefacts/drawing.png"
    probe cover 0 0 600 300 4000 >"$E2E_WORK/cover.out" 2>&1 &
    local cover=$! colours="" try
    # While covered, the area shows the cover's white only.
    for ((try = 0; try < 15; try++)); do
        sleep 0.2
        "$E2E_IMPORT" -window root "$E2E_WORK/covered.png" || continue
        colours=$(area_colours "$E2E_WORK/covered.png" 300x200+10+10)
        [[ $colours == *" FFFFFF" && $(wc -l <<<"$colours") -eq 1 ]] && break
    done
    ((try < 15)) || fail "the cover did not cover the user window: $colours"
    wait "$cover" || fail "could not cover the user windows: $(cat "$E2E_WORK/cover.out")"
    shot_drawing "after a cover" "$E2E_WORK/uncovered.png"
    probe press OK

    expect_box "Drawing" "covered" "OK" || return
    local notepad
    read -r -a notepad <<<"$(report_field rect "$(probe state "$NOTEPAD_TITLE")")"
    ((${notepad[0]:-99} <= 10 && ${notepad[1]:-99} <= 10 && ${notepad[2]:-0} >= 500 &&
        ${notepad[3]:-0} >= 60)) || fail "Notepad does not cover the user windows: ${notepad[*]}"
    probe press OK
    expect_box "Drawing" "uncovered" "OK" || return
    shot_drawing "after Notepad" "$E2E_WORK/notepad.png"
    probe press OK
    expect_exit 0
}

# The number of the last line of a script file that is exactly TEXT (without its CR LF).
# script_line FILE TEXT
script_line() {
    tr -d '\r' <"$1" | grep -n -x -F -- "$2" | tail -n 1 | cut -d: -f1
}

# CREATEWINDOW makes a shown, active popup of ours with a one-pixel border where it was asked;
# GETHANDLE and GETTEXT name it, Notepad and the main window; DESTROYWINDOW takes the user window
# away, while Notepad's window, the main window and the desktop are refused; a stale handle, an
# unknown or empty title and too few numbers fail.
case_user_windows() {
    enter_work
    local lines=('CREATEWINDOW @W 10 10 300 200' 'GETTEXT @W $T' 'GETHANDLE @A' 'GETTEXT @A $U'
        'MESSAGE $T & "|" & $U "User window"'
        "${NOTEPAD_START[@]}" 'GETHANDLE @N "untitled - note"' 'GETTEXT @N $N'
        'GETHANDLE @M "Tavrin - "' 'GETTEXT @M $M' 'GETDESKTOP @D' 'GETTEXT @D $D'
        'MESSAGE $N & "|" & $M & "|" & $D & "|" "Handles"'
        'DESTROYWINDOW @N' 'DESTROYWINDOW @M' 'DESTROYWINDOW @D' 'DESTROYWINDOW @W'
        'MESSAGE "destroyed" "Gone"'
        'GETTEXT @W $T' 'WRITETEXT @W "late" 0 0' 'DESTROYWINDOW @W'
        'GETHANDLE @X "No such window title"' 'GETHANDLE @X ""' 'CREATEWINDOW @X 1 2 3'
        'MESSAGE "end" "Finish"')
    write_script WIN.TVR "${lines[@]}"
    start_tavrin WIN

    expect_box "User window" "UserWindow|UserWindow" "OK" || return
    local window client
    if window=$(probe find UserWindow); then
        expect_equal "user window" "$(window_field 2-5 "$window")" $'1\t0\t10 10 310 210\tMarvaneBClass'
        client=$(probe client UserWindow)
        expect_equal "user window's client area" "$client" "11 11 309 209"
    else
        fail "no window titled UserWindow"
    fi
    probe press OK
    expect_box "Handles" "$NOTEPAD_TITLE|Tavrin - WIN.TVR||" "OK" || return
    probe press OK
    local text
    for text in 'DESTROYWINDOW @N' 'DESTROYWINDOW @M' 'DESTROYWINDOW @D'; do
        expect_failure "Command failed" "$(script_line WIN.TVR "$text")"
    done
    expect_box "Gone" "destroyed" "OK"
    probe find UserWindow >/dev/null && fail "the user window is still there"
    probe find "$NOTEPAD_TITLE" >/dev/null || fail "Notepad's window was destroyed"
    probe find "Tavrin - WIN.TVR" >/dev/null || fail "the main window was destroyed"
    probe press OK
    local no_handle="No window exists with the handle specified"
    expect_failure "$no_handle" "$(script_line WIN.TVR 'GETTEXT @W $T')"
    expect_failure "$no_handle" "$(script_line WIN.TVR 'WRITETEXT @W "late" 0 0')"
    expect_failure "$no_handle" "$(($(script_line WIN.TVR 'WRITETEXT @W "late" 0 0') + 1))"
    expect_failure "No window exists with the title specified" \
        "$(script_line WIN.TVR 'GETHANDLE @X "No such window title"')"
    expect_failure "An empty string was used for a parameter which requires a non-empty string" \
        "$(script_line WIN.TVR 'GETHANDLE @X ""')"
    expect_failure "Missing parameter(s)" "$(script_line WIN.TVR 'CREATEWINDOW @X 1 2 3')"
    expect_box "Finish" "end" "OK"
    probe press OK
    expect_exit 0
}

# The picture example: its window shows the picture file exactly, pixel for pixel, at client
# (8, 8) of a window at (100, 100), and is gone once the box is answered.
case_example_picture() {
    if [[ -z $E2E_CONVERT || -z $E2E_IMPORT || -z $E2E_COMPARE ]]; then
        echo "ImageMagick is missing: no screenshot" >&2
        exit 77
    fi
    enter_work
    sed 's/\r*$/\r/' "$here/../../examples/picture.tvr" >PICTURE.TVR
    cp "$here/../../examples/picture.bmp" PICTURE.BMP
    start_tavrin PICTURE
    expect_box "Picture example" "The window UserWindow shows PICTURE.BMP. Press OK to close it." \
        "OK" || return
    local size try differing=""
    size=$("$E2E_CONVERT" PICTURE.BMP -format '%wx%h' info:)
    "$E2E_CONVERT" PICTURE.BMP -depth 8 expected.png
    for ((try = 0; try < 10; try++)); do
        "$E2E_IMPORT" -window root screen.png &&
            "$E2E_CONVERT" screen.png -crop "$size+109+109" +repage -depth 8 shown.png &&
            differing=$(pixels_differing shown.png expected.png) && [[ $differing == 0 ]] && break
        sleep 0.3
    done
    expect_equal "pixels of the picture that differ" "$differing" 0
    probe press OK
    expect_exit 0
    probe find UserWindow >/dev/null && fail "the picture's window is still there"
}

# Another program holds the clipboard open: the editor's Edit menu still opens and the editor
# still answers (its Paste item is decided without opening the clipboard), and GETCLIPBOARD gives
# up after its short wait with LINES 0 and no error.
case_clipboard_held() {
    start_editor
    local report holder
    holder=$(hold_clipboard 8000) || fail "the probe could not hold the clipboard"
    probe activate "$EDITOR_UNTITLED"
    probe keys Alt+e
    report=$(probe menu 3000)
    expect_equal "Edit menu open while the clipboard is held" "$(report_field menu "$report")" yes
    report=$(probe answers "$EDITOR_UNTITLED" 1000)
    expect_equal "editor answers with its menu open" "$(report_field answered "$report")" yes
    probe keys Esc Esc
    probe command "$EDITOR_UNTITLED" $IDM_EXIT
    expect_exit 0
    wait "$holder" 2>/dev/null || true

    write_script HELD.TVR '$[1] = "kept"' 'GETCLIPBOARD 1' '#L = LINES' \
        'MESSAGE $#L & " " & $[1] "Held"'
    holder=$(hold_clipboard 8000) || fail "the probe could not hold the clipboard"
    start_tavrin HELD
    expect_box "Held" "0 kept" "OK"
    probe press OK
    expect_exit 0
    wait "$holder" 2>/dev/null || true
}

# Holds the clipboard from the probe for MS ms in the background; prints the holder's process
# id once it holds it.
hold_clipboard() {
    probe hold-clipboard "$1" >HOLD.OUT 2>&1 &
    local pid=$! i
    for ((i = 0; i < 50; i++)); do
        grep -q "holding: yes" HOLD.OUT 2>/dev/null && { echo "$pid"; return 0; }
        sleep 0.1
    done
    return 1
}
