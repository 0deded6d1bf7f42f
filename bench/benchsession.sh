# shellcheck shell=bash
# What the benchmarks that time the program in a virtual X session share; sourced by them.
#
# bench_session NAME BUILD_DIR: the end-to-end harness for that build, $probe (bench/startupprobe)
# and $bare (bench/barewindow), and a run folder $run_dir with its own home and an X session (Xvfb,
# openbox, a tray), both gone when the script ends.
bench_session() {
    export E2E_BUILD_DIR=$2
    source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/harness.sh" || exit 1
    probe=$E2E_BUILD_DIR/bench/startupprobe
    bare=$E2E_BUILD_DIR/bench/barewindow
    for program in "$probe" "$bare"; do
        [[ -x $program ]] || { echo "$1: $program is missing; build the tree first" >&2; exit 1; }
    done
    e2e_isolate "$1-bench" || exit 1
    run_dir=$E2E_RUN_DIR
    trap _bench_finish EXIT
    e2e_session_start "$run_dir/session" || { echo "$1: no X session" >&2; exit 1; }
}

_bench_finish() {
    [[ ${E2E_SESSION_OWNED:-0} == 1 ]] && e2e_session_stop
    rm -rf "$run_dir"
}
