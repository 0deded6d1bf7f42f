#!/usr/bin/env bash
# Runs the X11 Qt tests and every end-to-end case, side by side in E2E_LANES virtual X sessions
# (default 4): each lane has its own display, window manager and tray and takes the next test when
# it is free, the long ones first.
#   tests/e2e/run.sh [--x11-only] BUILD_DIR     (--x11-only: the X11 Qt tests alone)
# Each test runs in its own shell with fresh HOME, XDG folders and TMPDIR, bounded by
# E2E_CASE_TIMEOUT seconds (default 600: text recognition is slow on a loaded machine). Exits
# non-zero when anything failed or was not run.
set -uo pipefail

x11_only=false
if [[ ${1:-} == --x11-only ]]; then
    x11_only=true
    shift
fi
if [[ $# -ne 1 || ! -d $1 ]]; then
    echo "usage: $0 [--x11-only] BUILD_DIR" >&2
    exit 2
fi
export E2E_BUILD_DIR=$1
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_DIR/harness.sh" || exit 1

# The sessions' own processes (openbox reads ~/.config) do not see the user's files either.
e2e_isolate runner || exit 1
RUNNER_DIR=$E2E_RUN_DIR
RUNNER_SHELL=$BASHPID
LANE_PIDS=()
finish() {
    local pid
    # Children forked but not yet exec'd inherit this trap.
    [[ $BASHPID == "$RUNNER_SHELL" ]] || return 0
    for pid in "${LANE_PIDS[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null
    rm -rf "$RUNNER_DIR"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mapfile -t x11_programs < <(ctest --test-dir "$E2E_BUILD_DIR" -N -L x11 | sed -n 's/^ *Test *#[0-9]*: //p')
# A program much longer than the others runs one test function per item ("program:function").
split=(tst_x11unresponsiveowner)
x11_tests=()
split_tests=()
for program in "${x11_programs[@]}"; do
    functions=()
    if [[ " ${split[*]} " == *" $program "* ]]; then
        mapfile -t functions < <(cd "$E2E_BUILD_DIR/tests" &&
            QT_QPA_PLATFORM=offscreen "./$program" -functions 2>/dev/null | sed -n 's/^\(test[A-Za-z0-9_]*\)()$/\1/p')
    fi
    if ((${#functions[@]})); then
        split_tests+=("${functions[@]/#/$program:}")
    else
        x11_tests+=("$program")
    fi
done
cases=()
if ! $x11_only; then
    for case in "$E2E_DIR"/test_*.sh; do
        cases+=("$(basename "$case" .sh)")
    done
fi
# The longest first, so that no lane starts one near the end; the rest in name order.
slow_first=(test_sync_notice_folder tst_languagescreenshots test_history_window_sync test_sync_notice_drive
    test_single_instance test_sync_settings_page test_actions tst_x11keymonitor)
items=("${split_tests[@]}")
for name in "${slow_first[@]}" "${x11_tests[@]}" "${cases[@]}"; do
    [[ " ${x11_tests[*]} ${cases[*]} " == *" $name "* && " ${items[*]} " != *" $name "* ]] && items+=("$name")
done
echo 0 >"$RUNNER_DIR/next"
: >"$RUNNER_DIR/results"

# _take: the next item into $item, or false when none is left.
_take() {
    local i
    {
        flock 9
        read -r i <"$RUNNER_DIR/next"
        echo $((i + 1)) >"$RUNNER_DIR/next"
    } 9>"$RUNNER_DIR/next.lock"
    ((i < ${#items[@]})) || return 1
    item=${items[i]}
}

# _report NAME RC SECONDS OUTPUT: one block at a time, whichever lane ends first.
_report() {
    {
        flock 9
        echo "$1 $2" >>"$RUNNER_DIR/results"
        if (($2 == 0)); then
            echo "PASS $1 ($3 s)"
        else
            echo "FAIL $1 (exit $2, $3 s)"
            sed 's/^/    | /' "$4"
        fi
    } 9>"$RUNNER_DIR/report.lock"
}

_run_item() {
    local name=$1 out=$2 command
    if [[ " ${x11_tests[*]} ${split_tests[*]} " == *" $name "* ]]; then
        # As ctest runs it: from the tests' build folder, in a home of its own.
        command=(bash -c 'source "$0/harness.sh" && e2e_isolate "${1%%:*}" || exit 1
            function=(); [[ $1 == *:* ]] && function=("${1#*:}")
            cd "$E2E_BUILD_DIR/tests" && "./${1%%:*}" "${function[@]}"; rc=$?
            rm -rf "$E2E_RUN_DIR"; exit "$rc"' "$E2E_DIR" "$name")
    else
        command=(bash "$E2E_DIR/$name.sh")
    fi
    timeout --foreground -k 60 "${E2E_CASE_TIMEOUT:-600}" "${command[@]}" >"$out" 2>&1
}

_lane() {
    local lane=$1 out start rc
    trap - EXIT
    e2e_isolate "lane$lane" || exit 1
    trap 'e2e_session_stop; rm -rf "$E2E_RUN_DIR"' EXIT
    trap 'exit 143' TERM
    if ! e2e_session_start "$E2E_RUN_DIR/session"; then
        echo "e2e: lane $lane could not start its X session; logs follow" >&2
        tail -n 20 "$E2E_RUN_DIR"/session/*.log >&2
        exit 1
    fi
    export E2E_SESSION_ACTIVE=1
    out=$E2E_RUN_DIR/output
    while _take; do
        start=$SECONDS
        _run_item "$item" "$out"
        rc=$?
        ((rc == 124 || rc == 137)) && echo "harness: $item ran out of time (${E2E_CASE_TIMEOUT:-600} s)" >>"$out"
        _report "$item" "$rc" $((SECONDS - start)) "$out"
    done
}

lanes=${E2E_LANES:-4}
((lanes > ${#items[@]})) && lanes=${#items[@]}
echo "e2e: ${#items[@]} tests in $lanes X sessions side by side"
for ((lane = 1; lane <= lanes; lane++)); do
    _lane "$lane" &
    LANE_PIDS+=("$!")
done
wait "${LANE_PIDS[@]}"
LANE_PIDS=()

passed=0
failed=0
while read -r name rc; do
    ((rc == 0)) && passed=$((passed + 1)) || failed=$((failed + 1))
done <"$RUNNER_DIR/results"
for name in "${items[@]}"; do
    if ! grep -q "^$name " "$RUNNER_DIR/results"; then
        echo "FAIL $name (not run: no X session was left to run it)"
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
((failed == 0))
