#!/usr/bin/env bash
# Times keyword expansion in a virtual X session (Xvfb, openbox), as a user meets it:
#   bench/expansion.sh [BUILD_DIR] [RUNS]
# The program runs with its sample snippets and bench/expansionprobe is the window typed into. In
# each run a clipboard owner takes the clipboard, and 100 ms later " ::brb" is typed, 20 ms a key.
# Cases, RUNS runs each (default 7):
#   quick        the owner answers at once
#   late 1.2 s   the owner answers each request 1.2 s late
#   silent       the owner never answers
#   slow chunks  the owner sends its text in chunks, one every 200 ms, without end
#   busy target  the owner answers at once; the window asks for the clipboard 1 s after Control+V
#   shift held   the owner answers at once; another program holds Shift through XTest from the
#                keyword's last key until the text is in
#   seven late   the owner offers seven formats and answers each request 500 ms late
# and, typed into a Qt entry (tests' kestovan_probe), a GTK one (yad) or a shell's line in xterm,
# TYPINGS times each (default 50), the owner answering at once:
#   qt/gtk/xterm typed on "x ::brb very", 3 ms a key
#   qt/gtk two keywords   "x ::brb ::up", 5 ms a key
#   qt/gtk shift typed on "x ::brb HELLO: ::brb World", 2 ms a key, Shift pressed for each capital
#                         and colon
#   qt/gtk a held         "x ::brb", then a held 1.5 s on the server's own keyboard, which repeats
#   qt/gtk BackSpace held "x ::brb", then BackSpace held 2.5 s: the line is erased
# Prints a line per case: for the typing cases, how many typings came out whole and the median, p99
# and maximum of a typing's longest hold of the keyboard (-1: never held); for the others the median
# of the keyboard hold (while another client than the window
# holds the keyboard) and of the time from the keyword's last key to the pasted text in the window,
# how many runs pasted the snippet, the median number of formats the clipboard held afterwards (what
# came back), and every run's figures (hold/in ms); then the hold's median,
# p99 and maximum, and the times the window lost the focus to a grab (median and maximum a run).
# EXPANSION_PROGRAM=PROGRAM measures another build of the program with this tree's tools, for
# figures before and after a change taken the same way; EXPANSION_CASES="quick,shift held" runs only
# the cases named; TYPINGS=N sets the number of typings.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export E2E_BUILD_DIR=${1:-$root/build}
runs=${2:-7}
source "$root/tests/e2e/harness.sh" || exit 1
e2e_case_begin expansion-bench

probe=$E2E_BUILD_DIR/bench/expansionprobe
[[ -x $probe ]] || fail "$probe is missing; build the target expansionprobe first"
snippet=$(grep -A1 -F 'Be right back|::brb' "$root/resources/data/examples/snippets-03-Messaging.txt" | tail -n1)

median() {
    percentile 50
}

# percentile P: the smallest value that P percent of the values (one a line or a word) do not exceed.
percentile() {
    tr ' ' '\n' | sed '/^$/d' | sort -n |
        awk -v p="$1" '{ v[NR] = $1 } END { i = int((NR * p + 99) / 100); print v[i < 1 ? 1 : i] }'
}

"$E2E_BUILD_DIR/tests/kestovan_settings" ReleaseNotesVersion=1.10 SyncTarget=None || fail "could not write the settings"
(cd "$HOME" && exec "${EXPANSION_PROGRAM:-$E2E_BUILD_DIR/kestovan}" --debug) >>"$E2E_RUN_DIR/logs/kestovan.log" 2>&1 </dev/null &
E2E_PIDS+=("$!")
wait_for_log "$TMPDIR/Kestovan-debug-log.txt" 'Snippet hotkeys: [0-9]+ keywords: [1-9]' 20 || fail "keyword expansion did not start"
coproc PROBE { exec "$probe" '::brb' 2>&1; }
E2E_PIDS+=("$PROBE_PID")
read -r -t 10 -u "${PROBE[0]}" _ window || fail "the probe window did not show"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || fail "could not activate the probe window"

# run_case NAME BUSY_MS SHIFT OWNER...
run_case() {
    local name=$1 busy=$2 shift_held=$3 run log line hold focus in text holds=() ins=() losses=() figures=() backs=()
    local snippets=0
    shift 3
    [[ -z ${EXPANSION_CASES:-} || ,$EXPANSION_CASES, == *",$name,"* ]] || return 0
    for ((run = 0; run < runs; run++)); do
        log=$E2E_RUN_DIR/logs/owner-${name// /-}-$run.log
        e2e_spawn "$log" "$@"
        wait_for_log "$log" '^owning' 5 || fail "$name: the owner did not take the clipboard"
        sleep 0.1
        echo "type $busy $shift_held" >&"${PROBE[1]}"
        read -r -t 20 -u "${PROBE[0]}" line || fail "$name: the probe did not report"
        # hold MS focus N in MS pasted TEXT
        read -r _ hold _ focus _ in _ text <<<"$line"
        holds+=("$hold") ins+=("$in") losses+=("$focus") figures+=("$hold/$in")
        [[ $text == "$snippet" ]] && ((snippets++))
        # Given back a moment after the paste; the window reports a second after that.
        backs+=("$(timeout 3 xclip -o -selection clipboard -t TARGETS 2>/dev/null |
            grep -c -v -x -E 'TARGETS|MULTIPLE|TIMESTAMP|SAVE_TARGETS')")
        stop_pid "$E2E_LAST_PID" KILL 5 || true
        # The clipboard from before comes back meanwhile.
        sleep 1.5
    done
    printf '%-12s hold %4d ms, keyword to text %5d ms, snippet pasted %d of %d, formats back %d (hold/in: %s)\n' \
        "$name" "$(median <<<"${holds[*]}")" "$(median <<<"${ins[*]}")" "$snippets" "$runs" \
        "$(median <<<"${backs[*]}")" "${figures[*]}"
    printf '%-12s hold median %d p99 %d max %d ms; focus lost to a grab: median %d max %d a run\n' "$name" \
        "$(median <<<"${holds[*]}")" "$(percentile 99 <<<"${holds[*]}")" "$(percentile 100 <<<"${holds[*]}")" \
        "$(median <<<"${losses[*]}")" "$(percentile 100 <<<"${losses[*]}")"
}

gone() { ! _e2e_running "$1"; }

# find_window TITLE: the window's id once it shows. xdotool fails now and then on a window that goes
# away while it searches.
find_window() {
    local found try
    for try in 1 2 3; do
        found=$(timeout 10 xdotool search --sync --onlyvisible --limit 1 --name "^$1\$" 2>/dev/null) && [[ -n $found ]] && break
    done
    echo "$found"
}
# GTK waits for no accessibility bus.
export NO_AT_BRIDGE=1

# run_typing_case NAME TARGET DELAY TEXT WHOLE [KEY HOLD_MS]: TARGET qt, gtk or xterm; WHOLE is what
# a typing should leave, or after "~" a regular expression it matches; KEY is held HOLD_MS after TEXT.
run_typing_case() {
    local name=$1 target=$2 delay=$3 text=$4 whole=$5 key=${6:-} hold_ms=${7:-0} run out window line hold result
    local holds=() wrong=()
    local whole_count=0 typings=${TYPINGS:-50}
    [[ -z ${EXPANSION_CASES:-} || ,$EXPANSION_CASES, == *",$name,"* ]] || return 0
    e2e_spawn "$E2E_RUN_DIR/logs/owner-${name// /-}.log" "$tools/kestovan_hostileowner" late-0
    local owner=$E2E_LAST_PID
    wait_for_log "$E2E_RUN_DIR/logs/owner-${name// /-}.log" '^owning' 5 || fail "$name: the owner did not take the clipboard"
    for ((run = 0; run < typings; run++)); do
        out=$E2E_RUN_DIR/logs/${name// /-}-$run.out
        if [[ $target == gtk ]]; then
            e2e_spawn "$out" sh -c 'exec yad --entry --title="typing $0" 2>/dev/null' "$run"
            window=$(find_window "typing $run")
        elif [[ $target == xterm ]]; then
            # The shell's line as the terminal's line discipline edits it: Control+V there is
            # "take the next key literally".
            e2e_spawn /dev/null xterm -T "typing $run" -e sh -c 'IFS= read -r line; printf "%s\n" "$line" >"$0"' "$out"
            window=$(find_window "typing $run")
        else
            e2e_spawn "$out" "$tools/kestovan_probe"
            wait_for_log "$out" '^READY:' 10 || fail "$name: the Qt entry did not show"
            window=$(sed -n 's/^READY://p' "$out")
        fi
        [[ -n $window ]] && xdotool windowactivate --sync "$window" >/dev/null 2>&1 || fail "$name: no entry to type into"
        if [[ -n $key ]]; then
            echo "typehold $delay $hold_ms $key $text" >&"${PROBE[1]}"
        else
            echo "typein $delay $text" >&"${PROBE[1]}"
        fi
        read -r -t 20 -u "${PROBE[0]}" line || fail "$name: the probe did not report"
        read -r _ hold _ <<<"$line"
        holds+=("$hold")
        if [[ $target == xterm ]]; then
            xdotool key Return
            e2e_poll 5 gone "$E2E_LAST_PID" || true
            result=$(tail -n 1 "$out" 2>/dev/null)
        elif [[ $target == gtk ]]; then
            # It tells its text once Return has closed it.
            xdotool key Return
            e2e_poll 5 gone "$E2E_LAST_PID" || true
            result=$(tail -n 1 "$out")
        else
            result=$(sed -n 's/^TEXT://p' "$out" | tail -n 1)
        fi
        stop_pid "$E2E_LAST_PID" KILL 5 || true
        if [[ $whole == "~"* && $result =~ ${whole:1} ]] || [[ $result == "$whole" ]]; then
            ((whole_count++))
        else
            wrong+=("[$result]")
        fi
    done
    stop_pid "$owner" KILL 5 || true
    printf '%-18s whole %d of %d; hold median %d p99 %d max %d ms\n' "$name" "$whole_count" "$typings" \
        "$(median <<<"${holds[*]}")" "$(percentile 99 <<<"${holds[*]}")" "$(percentile 100 <<<"${holds[*]}")"
    ((${#wrong[@]} == 0)) || printf '%-18s not whole: %s\n' "$name" "${wrong[*]:0:400}"
}

tools=$E2E_BUILD_DIR/tests
run_case quick 0 0 "$tools/kestovan_hostileowner" late-0
run_case 'late 1.2 s' 0 0 "$tools/kestovan_hostileowner" late-1200
run_case silent 0 0 "$tools/kestovan_silentowner"
run_case 'slow chunks' 0 0 "$tools/kestovan_hostileowner" slow-chunks
run_case 'busy target' 1000 0 "$tools/kestovan_hostileowner" late-0
run_case 'shift held' 0 1 "$tools/kestovan_hostileowner" late-0
run_case 'seven late' 0 0 "$tools/kestovan_hostileowner" late-500 seven-formats
snippet_up=$(grep -A1 -F 'Thumbs Up|::up' "$root/resources/data/examples/snippets-05-Emoji.txt" | tail -n1)
run_typing_case 'qt typed on' qt 3 'x ::brb very' "x $snippet very"
run_typing_case 'gtk typed on' gtk 3 'x ::brb very' "x $snippet very"
run_typing_case 'qt two keywords' qt 5 'x ::brb ::up' "x $snippet $snippet_up"
run_typing_case 'gtk two keywords' gtk 5 'x ::brb ::up' "x $snippet $snippet_up"
run_typing_case 'xterm typed on' xterm 3 'x ::brb very' "x $snippet very"
run_typing_case 'qt shift typed on' qt 2 'x ::brb HELLO: ::brb World' "x $snippet HELLO: $snippet World"
run_typing_case 'gtk shift typed on' gtk 2 'x ::brb HELLO: ::brb World' "x $snippet HELLO: $snippet World"
# 1.5 s held repeats about twenty times at the server's 660 ms delay and 25 a second.
run_typing_case 'qt a held' qt 3 'x ::brb' "~^x ${snippet}a{10,}\$" a 1500
run_typing_case 'gtk a held' gtk 3 'x ::brb' "~^x ${snippet}a{10,}\$" a 1500
# 2.5 s held repeats more than the 34 characters of the line.
run_typing_case 'qt BackSpace held' qt 3 'x ::brb' '' BackSpace 2500
run_typing_case 'gtk BackSpace held' gtk 3 'x ::brb' '' BackSpace 2500
echo quit >&"${PROBE[1]}"
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
