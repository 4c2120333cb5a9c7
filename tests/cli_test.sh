#!/usr/bin/env bash
# The runner's command line: loading, answers, exit statuses, help and the WIN.INI it uses.
set -uo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TAVRIN_WIN_INI="$work/WIN.INI"
failures=0

check() {  # check NAME EXPECTED_STATUS EXPECTED_STDOUT -- command...
    local name=$1 want_status=$2 want_out=$3
    shift 4
    local out status
    out=$("$@" </dev/null 2>"$work/err")
    status=$?
    if [[ $status -ne $want_status || $out != "$want_out" ]]; then
        echo "FAIL $name: status $status (want $want_status)"
        echo "  stdout: $out"
        echo "  want:   $want_out"
        echo "  stderr: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
}

box() {  # the JSON line of an OK box captioned Tavrin
    printf '{"box":"message","caption":"Tavrin","text":"%s","style":0,"answer":"OK"}' "$1"
}

check missing-script 3 "$(box 'Error 2 opening NOWHERE.TVR.')" -- "$runner" --json NOWHERE
check missing-folder 3 "$(box 'Error 3 opening no/such/dir/X.TVR.')" -- "$runner" --json no/such/dir/X

# The default extension: added when none of the last five characters is a dot.
printf 'MESSAGE "plain"\r\n' > TEST.TVR
printf 'MESSAGE "bat"\r\n' > TEST.BAT
printf 'MESSAGE "longer"\r\n' > A.LONGER.TVR
ok='{"box":"message","caption":"","text":"%s","style":0,"answer":"OK"}'
check default-ext 0 "$(printf "$ok" plain)" -- "$runner" --json TEST
check own-ext 0 "$(printf "$ok" bat)" -- "$runner" --json TEST.BAT
check far-dot 0 "$(printf "$ok" longer)" -- "$runner" --json A.LONGER
check any-case 0 "$(printf "$ok" plain)" -- "$runner" --json test.tvr

# 32767 bytes load, 32768 do not.
{ printf 'MESSAGE "big"\r\n'; head -c $((32767 - 15)) /dev/zero | tr '\0' ' '; } > BIG.TVR
check size-limit-ok 0 "$(printf "$ok" big)" -- "$runner" --json BIG.TVR
printf ' ' >> BIG.TVR
check size-limit 3 "$(box 'Not enough memory to load BIG.TVR.\nBIG.TVR exceeds 32767 bytes.')" \
    -- "$runner" --json BIG.TVR

# CALL refuses a script over the size limit, as the start does.
printf 'CALL "BIG.TVR"\r\nMESSAGE "after"\r\n' > CALLBIG.TVR
check call-too-large 1 "$(printf '{"box":"message","caption":"Tavrin - Error","text":"File called is too large on line 1.  Continue with next line?","style":4,"answer":"Yes"}\n'"$ok" after)" \
    -- "$runner" --json CALLBIG

# An answer naming no button of the box stops the run with status 2.
printf 'ALERT "x"\r\nMESSAGE "after"\r\n' > ANS.TVR
check answer-no-button 2 "" -- "$runner" --json --answer Yes ANS
grep -q "names no button" "$work/err" || { echo "FAIL answer-no-button: no message"; failures=$((failures + 1)); }
check bad-answer-word 2 "" -- "$runner" --answer Maybe ANS
check no-script 2 "" -- "$runner" --json
check unknown-option 2 "" -- "$runner" --frobnicate ANS

# Readable output and answers in any case.
check readable 0 "[] (exclamation) x  [OK] -> OK
[] after  [OK] -> OK" -- "$runner" --answer ok ANS

"$runner" --help | grep -q "Usage: tavrin-run" || { echo "FAIL help"; failures=$((failures + 1)); }
"$runner" --version | grep -q "1.30" || { echo "FAIL version"; failures=$((failures + 1)); }

# The run writes MouseSpeed=1 into WIN.INI when the entry is missing, and keeps one that is set.
printf 'MESSAGE "m"\r\n' > M.TVR
rm -f WIN.INI
"$runner" M >/dev/null </dev/null
grep -q '^MouseSpeed=1' WIN.INI || { echo "FAIL mousespeed written"; failures=$((failures + 1)); }
printf '[Windows]\r\nMouseSpeed=2\r\n' > WIN.INI
"$runner" M >/dev/null </dev/null
grep -q '^MouseSpeed=2' WIN.INI || { echo "FAIL mousespeed kept"; failures=$((failures + 1)); }
"$runner" --win-ini "$work/other/WIN.INI" M >/dev/null </dev/null
[[ -f $work/other/WIN.INI ]] || { echo "FAIL --win-ini"; failures=$((failures + 1)); }

# The script named on the command line is read wherever it lies, but what it names itself is on
# drive C:, and nothing outside drive C: and the settings folder changes: here the default
# WIN.INI under HOME, with ~/.profile two levels above it.
mkdir -p home/drive home/.config elsewhere
printf 'bait\n' > home/.profile
printf 'MESSAGE "outside"\r\n' > elsewhere/OUT.TVR
printf 'SETENTRY "S" "K" "v" "..\\..\\.profile"\r\nSETENTRY "S" "K" "v" "..\\..\\..\\outside\\made\\here.ini"\r\nCALL "%s"\r\nCALL "../elsewhere/OUT.TVR"\r\n$T = TEMPFILENAME\r\n$[1] = "temp"\r\nWRITETO $T 1 1\r\nMESSAGE $T\r\n' \
    "$work/elsewhere/OUT.TVR" > elsewhere/ESCAPE.TVR
failed='{"box":"message","caption":"Tavrin - Error","text":"Command failed on line %d.  Continue with next line?","style":4,"answer":"Yes"}\n'
dos='{"box":"message","caption":"Tavrin - Error","text":"A DOS error has occurred on line %d.  Continue with next line?","style":4,"answer":"Yes"}\n'
tmpname='{"box":"message","caption":"","text":"C:\\\\~TVR0001.TMP","style":0,"answer":"OK"}'
around() {  # every entry outside drive C: and the settings folder, with its content
    find . -path ./home/drive -prune -o -path ./home/.config/tavrin -prune -o -path ./err -prune \
        -o -print | sort | while read -r f; do echo "$f $([[ -f $f ]] && md5sum <"$f")"; done
}
before=$(around)
check confined 1 "$(printf "$failed$failed$dos$dos$tmpname" 1 2 3 4)" \
    -- env -u TAVRIN_WIN_INI -u XDG_CONFIG_HOME HOME="$work/home" \
    "$runner" --json --drive-c home/drive "$work/elsewhere/ESCAPE.TVR"
[[ $(around) == "$before" ]] || { echo "FAIL confined: files outside changed"; diff <(echo "$before") <(around); failures=$((failures + 1)); }
[[ -f home/.config/tavrin/WIN.INI ]] || { echo "FAIL confined: no WIN.INI in the settings folder"; failures=$((failures + 1)); }
[[ $(cat home/drive/~TVR0001.TMP) == temp$'\r' ]] || { echo "FAIL confined: no temporary file on drive C:"; failures=$((failures + 1)); }

# Ctrl+C breaks off an endless run through the break path.
printf ':L\r\nGOTO L\r\n' > LOOP.TVR
"$runner" --json LOOP </dev/null >loop.out 2>&1 &
pid=$!
sleep 0.5
kill -INT $pid
wait $pid
status=$?
if [[ $status -ne 1 ]]; then echo "FAIL ctrl-c: status $status"; failures=$((failures + 1)); fi

# The simulated desktop: a desktop file sets it up, --trace prints what changes on it (waits
# folded into one line), --dump-desktop how it looks before every box and at the end.
printf '# one window and an event\nwindow "Target" class Frame rect 10 20 110 220\nat 500 minimize "Target"\n' > d.desk
printf 'WAIT 1\r\n#M = ISMIN\r\nMESSAGE "min " & $#M\r\nCLOSE "Target"\r\nWAIT 1\r\n#O = ISOPEN "Target"\r\nMESSAGE "open " & $#O\r\n' > D.TVR
check desktop-trace-dump 0 'trace: 0 show "Tavrin - D.TVR" show=0
trace: 0 wait waited=500
trace: 500 at "Target" action="minimize" target="Target"
trace: 500 wait waited=490
desktop: "Tavrin - D.TVR" class=MarvaneWClass rect=0,744,160,768 minimised
desktop: "Target" class=Frame rect=160,744,320,768 visible minimised active focus
[] min 1  [OK] -> OK
trace: 990 post "Target" message=0x112 wParam=0xf060 lParam=0
trace: 990 close "Target"
trace: 990 wait waited=990
desktop: "Tavrin - D.TVR" class=MarvaneWClass rect=0,744,160,768 minimised
[] open 0  [OK] -> OK
trace: 1980 show "Tavrin - D.TVR" show=8
desktop: "Tavrin - D.TVR" class=MarvaneWClass rect=0,744,160,768 visible minimised' \
    -- "$runner" --desktop d.desk --trace --dump-desktop D
check desktop-json 0 '{"trace":"show","ms":0,"window":"Tavrin - D.TVR","show":0}
{"trace":"wait","ms":0,"waited":500}
{"trace":"at","ms":500,"window":"Target","action":"minimize","target":"Target"}
{"trace":"wait","ms":500,"waited":490}
{"window":"Tavrin - D.TVR","class":"MarvaneWClass","rect":[0,744,160,768],"visible":false,"minimised":true,"maximised":false,"active":false,"enabled":true,"focus":false}
{"window":"Target","class":"Frame","rect":[160,744,320,768],"visible":true,"minimised":true,"maximised":false,"active":true,"enabled":true,"focus":true}
{"box":"message","caption":"","text":"min 1","style":0,"answer":"OK"}' \
    -- bash -c '"$0" --json --desktop d.desk --trace --dump-desktop D | head -n 7' "$runner"

# A wait that never ends is broken off when the virtual time runs out.
printf 'WAIT 30\r\nMESSAGE "not reached"\r\n' > LONG.TVR
check max-virtual-ms 1 'trace: 0 show "Tavrin - LONG.TVR" show=0
trace: 0 wait waited=5000
trace: 5000 guard
[Tavrin] USER_BREAK  [OK] -> OK
trace: 5000 show "Tavrin - LONG.TVR" show=8' -- "$runner" --trace --max-virtual-ms 5000 LONG
check max-virtual-ms-bad 2 "" -- "$runner" --max-virtual-ms soon LONG

# A bad desktop file is a usage error that names the file and the line.
printf 'window "A"\n\nwindow B\n' > bad.desk
check desktop-bad-line 2 "" -- "$runner" --desktop bad.desk LONG
grep -q "bad.desk:3: 'window' needs a title in double quotes" "$work/err" || { echo "FAIL desktop-bad-line: message"; failures=$((failures + 1)); }
check desktop-missing 2 "" -- "$runner" --desktop none.desk LONG
grep -q "none.desk: cannot be read" "$work/err" || { echo "FAIL desktop-missing: message"; failures=$((failures + 1)); }
printf 'run "nosuch.exe"\n' > run.desk
check desktop-bad-run 2 "" -- "$runner" --desktop run.desk LONG
grep -q 'run.desk:1: "nosuch.exe" did not start (WinExec gives 2)' "$work/err" || { echo "FAIL desktop-bad-run: message"; failures=$((failures + 1)); }

# A program started from the desktop file writes its log on drive C:.
mkdir -p logdrive
printf 'run "testapp Log_Target app.log"\n' > app.desk
printf 'CLOSE "Log Target"\r\nWAIT 1\r\n' > CLOSEAPP.TVR
check testapp-log 0 "" -- "$runner" --drive-c logdrive --desktop app.desk CLOSEAPP
[[ $(tail -n 2 logdrive/APP.LOG | cut -d' ' -f2-) == $'WM_SYSCOMMAND 0xf060\nWM_CLOSE' ]] || { echo "FAIL testapp-log: $(cat logdrive/APP.LOG)"; failures=$((failures + 1)); }
[[ ! -e app.log && ! -e APP.LOG ]] || { echo "FAIL testapp-log: written outside drive C:"; failures=$((failures + 1)); }

# The keyboard: --focus gives an active window whose edit control takes the keys, --events
# prints every input event in order with the boxes, --press feeds GETKEY and GETCHAR and ends
# in Ctrl+Break when the presses run out.
printf 'SENDKEYS "Hi{ENTER}x"\r\nMESSAGE ACTIVEWINDOW & "|" & ACTIVECHILD\r\n' > FOCUS.TVR
check focus-typed 0 '[] My App|Hi\r\nx  [OK] -> OK' -- "$runner" --focus "My App" FOCUS
check focus-none 0 '[] |  [OK] -> OK' -- "$runner" FOCUS
printf 'KEYON CAPS\r\nSENDKEYS "A"\r\nMESSAGE LEDS\r\n' > EVENTS.TVR
check events-json 0 '{"event":"hardware-input","enabled":false}
{"event":"hardware-input","enabled":true}
{"event":"hardware-input","enabled":false}
{"event":"key","msg":"WM_KEYDOWN","wParam":16,"lParam":"002A0001"}
{"event":"key","msg":"WM_KEYDOWN","wParam":65,"lParam":"001E0001"}
{"event":"key","msg":"WM_KEYUP","wParam":65,"lParam":"C01E0001"}
{"event":"key","msg":"WM_KEYUP","wParam":16,"lParam":"C02A0001"}
{"event":"hardware-input","enabled":true}
{"box":"message","caption":"","text":"C  ","style":0,"answer":"OK"}' \
    -- "$runner" --json --events --focus Typist EVENTS
printf 'MOUSE MOVE 100 50\r\nMOUSE LEFT CLICK\r\nWAIT 1\r\nSHUTDOWN\r\n' > MOUSE.TVR
printf '[windows]\r\nMouseSpeed=1\r\n' > WIN.INI
check events-words 1 'trace: 0 show "Tavrin - MOUSE.TVR" show=0
event: mouse flags=1 dx=-206 dy=-167
event: mouse flags=2 dx=0 dy=0
event: mouse flags=4 dx=0 dy=0
trace: 0 wait waited=990
event: ExitWindows code=0 reserved=0
[Tavrin - Error] You cannot use the command specified on line 4.  Continue with next line?  [Yes]/No -> Yes
trace: 990 show "Tavrin - MOUSE.TVR" show=8' -- "$runner" --events --trace MOUSE
printf 'GETKEY $K\r\nMESSAGE $K\r\nGETCHAR $C\r\nMESSAGE $C\r\nGETKEY $K\r\nMESSAGE "not reached"\r\n' > PRESS.TVR
check press 1 '[] F5  [OK] -> OK
[] A  [OK] -> OK
[Tavrin] USER_BREAK  [OK] -> OK' -- "$runner" --press F5 --press Shift+a PRESS
check press-none 1 '[Tavrin] USER_BREAK  [OK] -> OK' -- "$runner" PRESS
check press-bad 2 "" -- "$runner" --press Hyper+x PRESS
grep -q "unknown key 'Hyper+x'" "$work/err" || { echo "FAIL press-bad: message"; failures=$((failures + 1)); }
check press-missing 2 "" -- "$runner" --press

# The system service: absent by default, present with --service; READ gives --service-read.
printf 'READ\r\nSETEXEC 60 70 HIGH\r\nGETEXEC #A #B #C\r\nMESSAGE $#A & " " & $#B & " " & $#C\r\n' > SERVICE.TVR
check service 0 '{"event":"service","function":6}
{"box":"message","caption":"Tavrin","text":"Result = -7","style":0,"answer":"OK"}
{"event":"service","function":2,"flags":512,"first":60,"second":70}
{"event":"service","function":3}
{"box":"message","caption":"","text":"60 70 512","style":0,"answer":"OK"}' \
    -- "$runner" --json --events --service-read -7 SERVICE
check service-default 0 '[Tavrin] Result = 0  [OK] -> OK
[] 60 70 512  [OK] -> OK' -- "$runner" --service SERVICE
check service-absent 0 '[Tavrin - Error] You cannot use the command specified on line 1.  Continue with next line?  [Yes]/No -> Yes' \
    -- bash -c '"$0" SERVICE | head -n 1' "$runner"
check service-read-bad 2 "" -- "$runner" --service-read 40000 SERVICE

# File dialogs: --file answers them in order and each is printed with the full path chosen; a
# file the dialog would not take stops the run with status 2 and leaves the file alone.
mkdir -p dlg/SUB
printf 'old\r\n' > dlg/OLD.TXT
printf 'locked\r\n' > dlg/LOCKED.TXT
chmod a-w dlg/LOCKED.TXT
printf 'COMMFILEBOX PATHNAME $P READONLY "Pick" "Text (*.TXT)|*.TXT|"\r\nCOMMFILEBOX SAVE FILENAME $N\r\nMESSAGE $N & " " & $P\r\n' > FILEDLG.TVR
check file-readable 0 '[Open] "Pick" filter "Text (*.TXT)|*.TXT|" read-only box -> C:\OLD.TXT
[Save As] "" filter "" -> C:\SUB\NEW.TXT
[] NEW.TXT C:\OLD.TXT  [OK] -> OK' -- "$runner" --drive-c dlg --file old.txt --file SUB/new.txt FILEDLG
check file-json 0 '{"box":"file","caption":"Pick","filter":"Text (*.TXT)|*.TXT|","save":false,"answer":"C:\\OLD.TXT"}
{"box":"file","caption":"","filter":"","save":true,"answer":""}
{"box":"message","caption":"","text":" C:\\OLD.TXT","style":0,"answer":"OK"}' \
    -- "$runner" --json --drive-c dlg --file C:\\OLD.TXT --file Cancel FILEDLG
for row in "open-missing:--file NONE.TXT:names no existing file" \
    "open-folder:--file SUB:is a directory" \
    "save-read-only:--file OLD.TXT --file LOCKED.TXT:is read-only" \
    "save-no-folder:--file OLD.TXT --file NODIR/X.TXT:in no existing folder"; do
    IFS=: read -r name files why <<<"$row"
    # shellcheck disable=SC2086
    "$runner" --drive-c dlg $files FILEDLG </dev/null >/dev/null 2>"$work/err"
    status=$?
    if [[ $status -ne 2 ]] || ! grep -q "$why" "$work/err"; then
        echo "FAIL file-$name: status $status, stderr: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
done
[[ $(cat dlg/LOCKED.TXT) == locked$'\r' && ! -e dlg/SUB/NEW.TXT ]] || { echo "FAIL file dialogs changed files"; failures=$((failures + 1)); }

# The clipboard file: one run puts text on the clipboard, the next reads it; a missing file is
# an empty clipboard, and a run that puts nothing there leaves the file alone.
printf '$[1] = "first"\r\n$[3] = "third"\r\nSETCLIPBOARD 1 3\r\n' > CLIPSET.TVR
printf 'GETCLIPBOARD 1\r\n#N = LINES\r\nMESSAGE $#N & ":" & $[1] & "," & $[2] & "," & $[3]\r\n' > CLIPGET.TVR
check clipboard-missing 0 '[] 0:,,  [OK] -> OK' -- "$runner" --clipboard clip.txt CLIPGET
[[ ! -e clip.txt ]] || { echo "FAIL clipboard-missing: file made"; failures=$((failures + 1)); }
check clipboard-set 0 '' -- "$runner" --clipboard clip.txt CLIPSET
[[ $(od -An -c clip.txt | tr -s ' ') == ' f i r s t \r \n \r \n t h i r d \r \n' ]] || { echo "FAIL clipboard-set: $(od -c clip.txt)"; failures=$((failures + 1)); }
check clipboard-get 0 '[] 3:first,,third  [OK] -> OK' -- "$runner" --clipboard clip.txt CLIPGET
check clipboard-busy 0 '[] 0:,,  [OK] -> OK' -- "$runner" --clipboard clip.txt --clipboard-busy 3600000 CLIPGET
printf 'one\r\ntwo' > clip.txt
touch -d '2001-01-01' clip.txt
check clipboard-read-only-run 0 '[] 2:one,two,  [OK] -> OK' -- "$runner" --clipboard clip.txt CLIPGET
[[ $(stat -c %Y clip.txt) == $(date -d 2001-01-01 +%s) ]] || { echo "FAIL clipboard-read-only-run: file written"; failures=$((failures + 1)); }
check clipboard-busy-bad 2 "" -- "$runner" --clipboard-busy soon CLIPGET
mkdir -p clipdir
check clipboard-not-a-file 2 "" -- "$runner" --clipboard clipdir CLIPGET
grep -q "clipdir: not a file" "$work/err" || { echo "FAIL clipboard-not-a-file: message"; failures=$((failures + 1)); }

# The DDE file: a bad line is a usage error naming the file and the line.
printf 'server TAVTEST DATA\nitem Name\n' > bad.dde
check dde-bad-line 2 "" -- "$runner" --dde bad.dde CLIPGET
grep -q "bad.dde:2: 'item' needs more" "$work/err" || { echo "FAIL dde-bad-line: $(cat "$work/err")"; failures=$((failures + 1)); }
check dde-missing 2 "" -- "$runner" --dde none.dde CLIPGET
grep -q "none.dde: no such file" "$work/err" || { echo "FAIL dde-missing: message"; failures=$((failures + 1)); }

# Input and list boxes: --input and --select answer them in order, each box printed with what
# it showed; a position outside the list, or a --select that names no positions, is status 2.
printf '$[1] = "b"\r\n$[2] = "A"\r\nINPUT $N "Name?" "Bob" "Who"\r\nARRAYBOX "Pick" 1 2 10 0\r\n#L = LINES\r\nMESSAGE $N & " " & $[10] & " " & $#L\r\n' > BOXES.TVR
check boxes-readable 0 '[Input] "Who" "Name?" default "Bob" -> "Ann"
[List] "" "Pick" items 0 "A", 1 "b" -> 1
[] Ann b 1  [OK] -> OK' -- "$runner" --input Ann --select 1 BOXES
check boxes-json 0 '{"box":"input","caption":"Who","text":"Name?","default":"Bob","answer":null}
{"box":"list","caption":"","text":"Pick","items":["A","b"],"answer":null}
{"box":"message","caption":"","text":"  0","style":0,"answer":"OK"}' \
    -- "$runner" --json --input cancel --select CANCEL BOXES
for row in "outside:--select 2:position 2 is not in the list (0 to 1)" \
    "one-outside:--select 0,5:position 5 is not in the list" \
    "no-number:--select first:--select needs positions" \
    "negative:--select -1:--select needs positions" \
    "empty-item:--select 0,,1:--select needs positions"; do
    IFS=: read -r name options why <<<"$row"
    # shellcheck disable=SC2086
    out=$("$runner" $options BOXES </dev/null 2>"$work/err")
    status=$?
    if [[ $status -ne 2 ]] || ! grep -q -- "$why" "$work/err" || [[ $out == *"[] "* ]]; then
        echo "FAIL select-$name: status $status, stdout: $out, stderr: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
done

# Network drives: a password reaches no output in any form (boxes, --events, --json, --trace),
# whether it is right, wrong, in a variable, or in a network file line that is refused.
printf 'share \\\\SRV\\LOCKED password Zq7Secret\ndrive G: \\\\SRV\\LOCKED\n' > NET.TXT
printf 'NETCONNECT F: \\\\SRV\\LOCKED "Zq7Secret"\r\nNETCONNECT H: \\\\SRV\\LOCKED "Zq7Wrong"\r\n$P = "Zq7Secret"\r\nNETCONNECT I: \\\\SRV\\LOCKED $P\r\nGETCONNECTION F: $A\r\nMESSAGE $A\r\n' > NET.TVR
check net-connect 1 '[Tavrin - Error] A network error has occurred on line 2.  Continue with next line?  [Yes]/No -> Yes
[] \\SRV\LOCKED  [OK] -> OK' -- "$runner" --net NET.TXT NET
for options in "--events" "--events --json" "--events --trace --dump-desktop" \
    "--events --json --trace --dump-desktop"; do
    # shellcheck disable=SC2086
    "$runner" --net NET.TXT $options NET >"$work/out" 2>&1 </dev/null
    if grep -q "Zq7" "$work/out" || ! grep -q 'password.*given' "$work/out"; then
        echo "FAIL net-password ($options): $(cat "$work/out")"
        failures=$((failures + 1))
    fi
done
printf 'share \\\\SRV\\X Zq7Secret\n' > BADNET.TXT
check net-bad-file 2 "" -- "$runner" --net BADNET.TXT NET
grep -q "BADNET.TXT:1: a share is" "$work/err" && ! grep -q "Zq7" "$work/err" ||
    { echo "FAIL net-bad-file: $(cat "$work/err")"; failures=$((failures + 1)); }
check net-missing-file 2 "" -- "$runner" --net NONE.TXT NET

# --check runs nothing: findings as compilers print them; 0 clean, 1 an error, 3 not loaded.
printf 'MESSAGE "clean"\r\n' > CLEAN.TVR
printf 'GOTO Done\r\n:Done \r\nIF "x" THEN BEEP\r\n' > FAULTY.TVR
check check-clean 0 "" -- "$runner" --check CLEAN
printf 'IF "x" THEN BEEP\r\n' > ODD.TVR
check check-warning 0 'ODD.TVR:1: warning: IF tests a lone text: the condition holds whenever it is not empty' \
    -- "$runner" --check ODD
check check-errors 1 'FAULTY.TVR:1: error: No such label error: no label line :Done (line 2 has :Done , which has a blank more)
FAULTY.TVR:3: warning: IF tests a lone text: the condition holds whenever it is not empty' \
    -- "$runner" --check CLEAN FAULTY
check check-json 1 '{"file":"FAULTY.TVR","line":3,"severity":"warning","code":"text-condition","text":"IF tests a lone text: the condition holds whenever it is not empty"}' \
    -- bash -o pipefail -c "'$runner' --check --json FAULTY | tail -n 1"
check check-not-loaded 3 'NOWHERE.TVR: error: Error 2 opening NOWHERE.TVR.' -- "$runner" --check CLEAN NOWHERE
check check-too-large 3 'BIG.TVR: error: Not enough memory to load BIG.TVR.\nBIG.TVR exceeds 32767 bytes.' \
    -- "$runner" --check BIG.TVR

[[ $failures -eq 0 ]] && echo "cli tests passed"
exit $((failures > 0))
