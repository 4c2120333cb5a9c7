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

[[ $failures -eq 0 ]] && echo "cli tests passed"
exit $((failures > 0))
