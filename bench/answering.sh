#!/usr/bin/env bash
# Whether the history window answers while a long history loads, and how soon SIGTERM ends the
# program meanwhile, in a virtual X session (Xvfb, openbox, a tray):
#   bench/answering.sh [BUILD_DIR] [CLIPPINGS[:KEEP][,CLIPPINGS[:KEEP]...]]
# For each case (default 100000) writes a used history of CLIPPINGS clippings with "Keep items" KEEP
# (default: room for all): one in a hundred removed, and USES (EDITS,REPEATS,PINS,LOCKS, default
# 20,3,3,20; see HistoryGenerator::Options) made since, texts of LENGTH characters (default 20 to
# 180). Then, RUNS times (default 3), starts the
# program and a bare Qt window (bench/barewindow) in turn, opens each with the history hotkey and
# pings it every 10 ms (_NET_WM_PING, as a window manager does) from the moment it is mapped until
# the program's load has ended (the bare window for as long). Prints a line per case: the longest
# wait for an answer of each run, program and bare window; the time from the start to the end of
# the load; the peak resident size; and the time SIGTERM took to end the program when sent at
# moments spread over the load (TERMS of them, default 6).
# ANSWER_COMPARE=PROGRAM also runs another build of the program in turn with the two.
# SYNC=1 synchronises the history and snippets through a local folder, as a user with a sync
# target does; each start finds the folder empty and the history as written, so its first pass
# stores the whole history, and the pings go on until a second after the pass has written it.
# MERGE=one|first|newer, with SYNC, finds in the sync folder at each start a version another computer
# stored (ENCRYPT=1: enciphered, with encryption on here too): for "one" the history as written
# with one clipping more, for "first" another history of as many clippings, for "newer" another
# history of as many clippings all newer than those written here; the pings go on until a
# second after the merge of it ended, and the line gives, per run, the time from the start to that
# end ("merge ended"). The SIGTERMs are spread over the start to that end.
# COPIES=MS[,MS...] copies a text ("answering.sh copy N") that many ms after the window is mapped,
# as a user copying in an editor does, the SIGTERM runs included; each start then finds the
# history as written, and the line gives how many of the copies each run recorded.
# CLICK=MS clicks the third row that many ms after the window is mapped, as a user picking a
# clipping does (the program pastes it and moves it to the top); each start then finds the history
# as written.
# TRIM=KEEP times, once the history is loaded, a trim to "Keep items" KEEP: a second (TRIM_AFTER,
# in ms) after the load's end the setting is written into the settings file, as the settings dialog
# stores it, and a text copied, which the program records, trimming the history. The pings go on until the trim is
# done (the history file written after the copy, and the program's word that the trimmed rows are
# gone, when it gives one); the line gives, per run, the time from the copy to the file written and
# to the trim's end, and the longest wait for an answer from the copy on; the SIGTERMs are spread
# over the 2 s (TRIM_TERMS_OVER, in ms) after the copy, and each gives the clippings the history file
# held once the program had ended. Each start finds the history as written.
# PICTURE=WIDTHxHEIGHT times, instead, a picture of that size copied from a Qt program
# (bench/barewindow picture), which offers it in every image format Qt writes, once the history is
# loaded: each run starts the program twice, once with the clipboard monitor closed and once with
# it open (shown from the settings dialog), and gives the longest wait for an answer of any of the
# program's windows shown from the copy on (the monitor, then the history window too), the time
# from the hotkey, pressed 200 ms after the copy, to the history window, and the program's
# processor time meanwhile (see "startupprobe picture").
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
cases=${2:-100000}
runs=${RUNS:-3}
terms=${TERMS:-6}
uses=${USES:-20,3,3,20}
compare=${ANSWER_COMPARE:-}
sync=${SYNC:-}
copies=${COPIES:-}
click=${CLICK:-}
trim=${TRIM:-}
trim_terms_over=${TRIM_TERMS_OVER:-2000}
[[ -n ${TRIM_AFTER:-} ]] && export ANSWER_TRIM_AFTER=$TRIM_AFTER
picture=${PICTURE:-}
merge=${MERGE:-}
encrypt=${ENCRYPT:-}
[[ -n $merge ]] && sync=1
[[ -n $sync ]] && export ANSWER_AFTER_LOAD="Wrote history items to "
[[ -n $merge ]] && export ANSWER_AFTER_LOAD="Sync: Merge succeeded for History.json"
until=60000
[[ -n $merge ]] && until=300000
[[ -n $copies ]] && export ANSWER_COPIES=$copies
[[ -n $click ]] && export ANSWER_CLICK=$click
source "$root/bench/benchsession.sh" || exit 1
bench_session answering "$build"

max() { tr ' ' '\n' | sed '/^$/d' | sort -n | tail -1; }

if [[ -n $picture ]]; then
    source "$root/tests/e2e/traysupport.sh" || exit 1
    source "$root/tests/e2e/settingssupport.sh" || exit 1
fi

monitor_window() { program_window '^Clipboard Monitor$' 'Clipboard Monitor'; }

# beside WINDOW LABEL WORD: prints "X Y", the middle of the word WORD that text recognition reads on
# the line of the word LABEL, in the window's coordinates.
beside() {
    local shot=$run_dir/shots/beside.png
    import -window "$1" "$shot" && convert "$shot" -resize 200% "$shot" || return 1
    # TSV columns: level page block paragraph line word left top width height confidence text.
    tesseract "$shot" - --psm 11 tsv 2>/dev/null | awk -F'\t' -v label="$2" -v word="$3" '
        $12 == label { at = $8 } $12 == word { tops[++n] = $8; places[n] = int(($7 + $9 / 2) / 2) " " int(($8 + $10 / 2) / 2) }
        END { for (i = 1; i <= n; i++) if (at != "" && tops[i] - at < 16 && at - tops[i] < 16) { print places[i]; exit } exit 1 }'
}

# show_monitor: the "Show" beside "Clipboard monitor" on the settings dialog's General page, the
# dialog opened from the tray and closed again; the monitor stays.
show_monitor() {
    local dialog place
    open_settings_from_tray
    dialog=$(settings_dialog)
    show_page "$dialog" 0 || return 1
    place=$(e2e_poll 20 beside "$dialog" Clipboard Show) || { echo "answering.sh: no monitor button" >&2; return 1; }
    click_place "$dialog" "$place"
    e2e_poll 10 eval '[[ -n $(monitor_window) ]]' || { echo "answering.sh: the monitor did not show" >&2; return 1; }
    xdotool windowactivate --sync "$dialog" key Escape
    e2e_poll 10 eval '[[ -z $(settings_dialog) ]]'
}

# picture_once PROGRAM open|closed SEED: one start with the history loaded and the monitor as
# asked, then a picture copied; sets longest, hotkey and used.
picture_once() {
    local figures debug_log=$TMPDIR/Kestovan-debug-log.txt
    cp "$history.written" "$history"
    rm -f "$debug_log"
    (cd "$HOME" && exec "$1" --debug) >>"$run_dir/logs/picture.log" 2>&1 </dev/null &
    KESTOVAN_PID=$!
    E2E_PIDS+=("$KESTOVAN_PID")
    wait_for_tray_icon
    wait_for_log "$debug_log" ' history items from ' 60 || return 1
    [[ $2 == closed ]] || show_monitor || return 1
    figures=$("$probe" picture "$KESTOVAN_PID" 30000 "$bare" picture "$picture" "$3") || return 1
    read -r longest at hotkey used <<<"$(sed -n 's/^picture //p' <<<"$figures")"
    stop_pid "$KESTOVAN_PID" TERM 30 || true
}

# picture_case PROGRAM...: the runs of each program in turn; prints a line for each.
picture_case() {
    local program monitor run seed=0 line
    declare -A longests ats hotkeys cpus
    load_before=$(cut -d' ' -f1-3 /proc/loadavg)
    for ((run = 0; run < runs; run++)); do
        for program in "$@"; do
            for monitor in closed open; do
                seed=$((seed + 1))
                picture_once "$program" "$monitor" "$seed" || exit 1
                longests[$program $monitor]+=" $longest"
                ats[$program $monitor]+=" $longest@$at"
                hotkeys[$program $monitor]+=" $hotkey"
                cpus[$program $monitor]+=" $used"
            done
        done
    done
    for program in "$@"; do
        line="$program, $clippings clippings, a $picture picture copied from a Qt program:"
        for monitor in closed open; do
            line+=$(printf ' monitor %s: longest wait for an answer %d ms (ms@sent at ms after the copy: %s), hotkey to window %d ms (%s), processor %s ms;' \
                "$monitor" "$(max <<<"${longests[$program $monitor]}")" "${ats[$program $monitor]# }" \
                "$(max <<<"${hotkeys[$program $monitor]}")" "${hotkeys[$program $monitor]# }" "${cpus[$program $monitor]# }")
        done
        echo "$line (load $load_before, then $(cut -d' ' -f1-3 /proc/loadavg))"
    done
}

# Before each start with a sync folder: the pass of the start before stored the history in it and
# wrote the history file as that history keeps it. With copies, the start before recorded them.
prepare_start() {
    [[ -n $sync ]] && rm -rf "${sync_folder:?}"/*
    if [[ -n $merge ]]; then
        cp "$run_dir/$version" "$sync_folder/$version"
        rm -f "$(dirname "$history")/Synced$(basename "$history")"
    fi
    [[ -n $sync || -n $copies || -n $click || -n $trim ]] && cp "$history.written" "$history"
    [[ -n $trim ]] && cp "$settings.written" "$settings"
}

# How many of the copies the history file holds.
copies_recorded() {
    grep -o '"text":"answering.sh copy [0-9]*"' "$history" | sort -u | wc -l
}

# answer NAME UNTIL PROGRAM...: one start pinged; sets longest, loaded, peak and after, and with a
# trim written, trimmed and trim_longest.
answer() {
    local figures
    prepare_start
    figures=$(cd "$HOME" && "$probe" answer "$run_dir/logs/$1.log" "$2" 0 "${@:3}") || return 1
    read -r longest _ _ loaded peak after <<<"$(sed -n 's/^answer //p' <<<"$figures")"
    read -r written trimmed trim_longest trim_longest_at <<<"$(sed -n 's/^trim //p' <<<"$figures")"
}

for case in ${cases//,/ }; do
    clippings=${case%%:*}
    keep=$((clippings + 1))
    [[ $case == *:* ]] && keep=${case#*:}
    sync_folder=$run_dir/sync
    rm -rf "$sync_folder"
    [[ -n $sync ]] && mkdir -p "$sync_folder"
    "$probe" generate "$clippings" 0 $((clippings / 100)) "keep=$keep" "uses=$uses" ${LENGTH:+"length=$LENGTH"} \
        ${sync:+"sync=$sync_folder"} ${encrypt:+"passphrase=answering"} \
        >"$run_dir/logs/generate.log" 2>&1 \
        || { cat "$run_dir/logs/generate.log" >&2; exit 1; }
    history=$(sed -n 's/.* removed in //p' "$run_dir/logs/generate.log")
    settings=$(sed -n 's/^settings in //p' "$run_dir/logs/generate.log")
    if [[ -n $trim ]]; then
        cp "$settings" "$settings.written"
        export ANSWER_TRIM="$trim $settings $history"
    fi
    if [[ -n $merge ]]; then
        version=$("$probe" version "$history" "$run_dir" "$merge" ${encrypt:+"passphrase=answering"} 2>"$run_dir/logs/version.log") \
            || { cat "$run_dir/logs/version.log" >&2; exit 1; }
    fi
    [[ -n $sync || -n $copies || -n $click || -n $trim || -n $picture ]] && cp "$history" "$history.written"
    if [[ -n $picture ]]; then
        picture_case "$E2E_BUILD_DIR/kestovan" ${compare:+"$compare"}
        continue
    fi

    load_before=$(cut -d' ' -f1-3 /proc/loadavg)
    programs=() bares=() others=() loads=() peaks=() recorded=() merges=() trims=()
    for ((run = 0; run < runs; run++)); do
        answer program "$until" "$E2E_BUILD_DIR/kestovan" || exit 1
        programs+=("$longest") loads+=("$loaded") peaks+=("$peak")
        [[ -n $trim ]] && trims+=("${written}/${trimmed}/${trim_longest}@${trim_longest_at}")
        [[ -n $copies ]] && recorded+=("$(copies_recorded)")
        ((loaded > 0)) || { echo "answering.sh: the load's end was not seen" >&2; exit 1; }
        load=$loaded
        if [[ -n $merge ]]; then
            ((after > 0)) || { echo "answering.sh: the merge's end was not seen" >&2; exit 1; }
            merges+=("$after")
            load=$after
        fi
        answer bare $((load + 1000)) "$bare" || exit 1
        bares+=("$longest")
        if [[ -n $compare ]]; then
            answer other "$until" "$compare" || exit 1
            others+=("${longest}ms/load ${loaded}ms/peak ${peak}MB")
        fi
    done

    # SIGTERM from the start to the end of the load, or over the trim.
    ends=()
    for ((t = 0; t < terms; t++)); do
        at=$((100 + (load - 100) * t / (terms > 1 ? terms - 1 : 1)))
        [[ -n $trim ]] && at=$((1 + (trim_terms_over - 1) * t / (terms > 1 ? terms - 1 : 1)))
        prepare_start
        figures=$(cd "$HOME" && "$probe" answer "$run_dir/logs/term.log" "$until" "$at" "$E2E_BUILD_DIR/kestovan") || exit 1
        read -r ended held <<<"$(sed -n 's/^term //p' <<<"$figures")"
        ends+=("${ended}@${at}${copies:+/$(copies_recorded)}${held:+/$held}")
    done

    other=""
    [[ -n $compare ]] && other="; $compare: ${others[*]}"
    copied=""
    [[ -n $copies ]] && copied="; copies made at $copies ms after the mapping, recorded ${recorded[*]}"
    [[ -n $click ]] && copied+="; a row clicked at $click ms after the mapping"
    [[ -n $trim ]] && copied+="; trimmed to Keep items $trim ${TRIM_AFTER:-1000} ms after the load's end (ms from the copy to the file written/to the trim's end/longest wait from the copy on@sent at ms after the copy): ${trims[*]}; SIGTERMs sent at ms after the trim's copy, /clippings in the file after"
    [[ -n $merge ]] && copied+="; merge of $merge ($version${encrypt:+, encrypted}) ended at ${merges[*]} ms after the start"
    printf '%d clippings, Keep items %d, uses %s%s: longest wait for an answer %d ms (%s), bare Qt window %d ms (%s); start to end of load %s ms; peak %s MB; SIGTERM to exit (ms@sent at ms%s) %s%s%s (load %s, then %s)\n' \
        "$clippings" "$keep" "$uses" "${sync:+, a sync folder}" "$(max <<<"${programs[*]}")" "${programs[*]}" "$(max <<<"${bares[*]}")" "${bares[*]}" \
        "${loads[*]}" "${peaks[*]}" "${copies:+/copies recorded}" "${ends[*]}" "$copied" "$other" "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"
done
