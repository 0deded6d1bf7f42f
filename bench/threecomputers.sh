#!/usr/bin/env bash
# How long a copy takes to reach the other computers when three share one sync folder:
#   bench/threecomputers.sh [BUILD_DIR] [CLIPPINGS]
# Writes one history of CLIPPINGS clippings (default 150000, uses as bench/answering.sh makes them)
# and gives it to three computers A, B and C, each the program in an X session of its own (Xvfb,
# openbox, a tray) with its own home, settings and data, synchronised through one local folder with
# encryption on (PASSPHRASE, default "bench passphrase"; PASSPHRASE= for none). Once all three hold
# the same history and the folder is quiet, copies a text RUNS times (default 5), in turn on A, B
# and C, and times from the copy until the history files of both other computers hold it, waiting
# for a quiet folder again before the next copy. Prints the times and their median.
# PROGRAM=PATH times another build of the program (e.g. the tree main's) with this tree's tools.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
clippings=${2:-150000}
runs=${RUNS:-5}
uses=${USES:-20,3,3,20}
passphrase=${PASSPHRASE-bench passphrase}
source "$root/bench/benchsession.sh" || exit 1
bench_session threecomputers "$build"
program=${PROGRAM:-$E2E_BUILD_DIR/kestovan}
[[ -x $program ]] || { echo "threecomputers.sh: $program is missing" >&2; exit 1; }

shared=$run_dir/shared
mkdir -p "$shared"
names=(a b c)
declare -A displays envs

computer_env() {
    local dir=$run_dir/$1
    echo "HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache TMPDIR=$dir/tmp XDG_RUNTIME_DIR=$dir/runtime"
}
history_of() { echo "$run_dir/$1/data/Morva/Kestovan/History.json"; }
debug_log_of() { echo "$run_dir/$1/tmp/Kestovan-debug-log.txt"; }
# in_computer NAME CMD...: runs a command as that computer (its folders, its display).
in_computer() {
    local name=$1
    shift
    # shellcheck disable=SC2086 # the environment is words without spaces
    env ${envs[$name]} DISPLAY="${displays[$name]}" "$@"
}

for name in "${names[@]}"; do
    mkdir -p "$run_dir/$name"/{home,config,data,cache,tmp,runtime}
    chmod 700 "$run_dir/$name/runtime"
    envs[$name]=$(computer_env "$name")
done
displays[a]=$DISPLAY
for name in b c; do
    e2e_session_start "$run_dir/session-$name" || { echo "threecomputers.sh: no X session for $name" >&2; exit 1; }
    displays[$name]=$DISPLAY
done
export DISPLAY=${displays[a]}

in_computer a "$probe" generate "$clippings" 0 $((clippings / 100)) "uses=$uses" "sync=$shared" \
    ${passphrase:+"passphrase=$passphrase"} >"$run_dir/logs/generate.log" 2>&1 \
    || { cat "$run_dir/logs/generate.log" >&2; exit 1; }
for name in b c; do
    cp -a "$run_dir/a/config/." "$run_dir/$name/config/"
    cp -a "$run_dir/a/data/." "$run_dir/$name/data/"
done

declare -A pids
for name in "${names[@]}"; do
    in_computer "$name" "$E2E_BUILD_DIR/tests/kestovan_probe" >"$run_dir/logs/probe-$name.log" 2>&1 &
    E2E_PIDS+=("$!")
    wait_for_log "$run_dir/logs/probe-$name.log" '^READY:' 20 || { echo "threecomputers.sh: no probe window on $name" >&2; exit 1; }
    window=$(sed -n 's/^READY://p' "$run_dir/logs/probe-$name.log" | head -n1)
    in_computer "$name" xdotool windowactivate --sync "$window" >/dev/null 2>&1
    (cd "$run_dir/$name/home" && exec env ${envs[$name]} DISPLAY="${displays[$name]}" "$program" --debug) \
        >"$run_dir/logs/kestovan-$name.log" 2>&1 </dev/null &
    pids[$name]=$!
    E2E_PIDS+=("$!")
    wait_for_log "$(debug_log_of "$name")" 'Launched new instance successfully' 60 \
        || { echo "threecomputers.sh: $name did not start" >&2; exit 1; }
done

# What changes while a computer syncs: the folder's files and times, and the sync lines logged.
activity() {
    local name
    ls -l --time-style=+%s.%N "$shared" 2>/dev/null
    for name in "${names[@]}"; do grep -c 'Sync: ' "$(debug_log_of "$name")"; done
}
# quiet SECONDS TIMEOUT: nothing changed for SECONDS, within TIMEOUT seconds.
quiet() {
    local last now since deadline=$(($(_e2e_now_ms) + $2 * 1000))
    last=$(activity) since=$(_e2e_now_ms)
    while (($(_e2e_now_ms) < deadline)); do
        sleep 0.5
        now=$(activity)
        if [[ $now != "$last" ]]; then
            last=$now since=$(_e2e_now_ms)
        elif (($(_e2e_now_ms) - since >= $1 * 1000)); then
            return 0
        fi
    done
    return 1
}
quiet 20 900 || { echo "threecomputers.sh: the start-up syncs did not settle" >&2; exit 1; }

holds() { grep -qF -- "$2" "$(history_of "$1")" 2>/dev/null; }
median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
times=()
for ((run = 0; run < runs; run++)); do
    from=${names[run % 3]}
    text="threecomputers.sh copy $run on $from $RANDOM"
    printf '%s' "$text" >"$run_dir/tmp-copy-$run.txt"
    others=()
    for name in "${names[@]}"; do [[ $name != "$from" ]] && others+=("$name"); done
    start=$(_e2e_now_ms)
    in_computer "$from" xclip -quiet -selection clipboard "$run_dir/tmp-copy-$run.txt" >"$run_dir/logs/xclip-$run.log" 2>&1 &
    E2E_PIDS+=("$!")
    reached=()
    deadline=$((start + 600000))
    while ((${#reached[@]} < 2 && $(_e2e_now_ms) < deadline)); do
        for name in "${others[@]}"; do
            [[ " ${reached[*]} " == *" $name "* ]] && continue
            holds "$name" "$text" && reached+=("$name")
        done
        sleep 0.05
    done
    ((${#reached[@]} == 2)) || { echo "threecomputers.sh: copy $run on $from did not reach ${others[*]}" >&2; exit 1; }
    times+=($(($(_e2e_now_ms) - start)))
    quiet 15 900 || { echo "threecomputers.sh: the syncs after copy $run did not settle" >&2; exit 1; }
done

for name in "${names[@]}"; do
    stop_pid "${pids[$name]}" TERM 30 || true
done
encryption="not encrypted"
[[ -n $passphrase ]] && encryption=encrypted
printf '%d clippings, %s: from a copy to both other computers, median %d ms (%s); load %s, then %s\n' \
    "$clippings" "$encryption" "$(median <<<"${times[*]}")" "${times[*]}" \
    "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"
