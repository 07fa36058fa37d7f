# Helpers for driving the program in a private tmux server. Source this file.
set -euo pipefail

socket="veruda-e2e-$$"
workdir=$(mktemp -d)
# The user's own profile is never touched: the program's profile directory is the test's.
export XDG_CONFIG_HOME="$workdir/config"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$workdir"' EXIT

tmx() { tmux -L "$socket" "$@"; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    tmx capture-pane -p -t e2e >&2 || true
    exit 1
}

# end_session: ends the tmux server and its sessions, and waits until its process is gone. A
# client that comes while the server is on its way out (as it is once its last session
# ends) fails with "server exited unexpectedly"; once the process is gone, the next client
# starts a fresh server.
server_gone() {
    local state
    state=$(ps -o stat= -p "$1") || return 0
    [[ $state == Z* ]]
}
end_session() {
    local pid
    pid=$(tmx display-message -p '#{pid}' 2>/dev/null) || return 0
    tmx kill-server 2>/dev/null || true
    poll_until 10 server_gone "$pid" || fail "the tmux server did not end"
}

# start_program COMMAND...: an 80 x 25 session whose shell first prints a marker, runs the
# command, then records its exit status.
start_program() {
    tmx -f /dev/null new-session -d -x 80 -y 25 -s e2e -c "$workdir" \
        "printf 'BEFORE-MARKER\n'; LANG=C.UTF-8 $*; echo \"STATUS=\$?\" > '$workdir/status'; sleep 60"
    tmx set-option -t e2e status off >/dev/null
}

screen_text() { tmx capture-pane -p -t e2e; }
screen_escapes() { tmx capture-pane -p -e -t e2e; }

# Waiting: every check of the screen or of the program's end polls until the condition holds
# or a deadline passes, so a slow machine only takes longer and never fails a correct run.

# poll_until SECONDS COMMAND...: runs COMMAND every 10 ms until it succeeds (status 0) or
# SECONDS have passed (status 1).
poll_until() {
    local limit=$1 deadline
    shift
    deadline=$(($(date +%s%N) + limit * 1000000000))
    until "$@"; do
        (($(date +%s%N) < deadline)) || return 1
        sleep 0.01
    done
}

# wait_until WHAT SECONDS COMMAND...: poll_until, failing with WHAT and the screen.
wait_until() {
    local what=$1 limit=$2
    shift 2
    poll_until "$limit" "$@" || fail "waited ${limit} s for $what"
}

# screen_shows TEXT: the screen holds the text (a fixed string).
screen_shows() { grep -qF -- "$1" <<<"$(screen_text)"; }

# screen_lacks TEXT: the screen does not hold the text.
screen_lacks() { ! screen_shows "$1"; }

# screen_is TEXT: the screen is exactly the text.
screen_is() { [[ "$(screen_text)" == "$1" ]]; }

# wait_for TEXT [SECONDS]: until the screen shows the text (10 s unless told).
wait_for() { wait_until "the screen to show: $1" "${2:-10}" screen_shows "$1"; }

# wait_for_main_menu [SECONDS]: until the main menu is on the screen in full (its title, and
# the outer frame's bottom row, drawn last).
main_menu_title="Vantreel's Veruda' Predictions"
bottom_row_is_frame() { [[ $(screen_text | sed -n 25p) == ╚*╝ ]]; }
wait_for_main_menu() {
    wait_for "$main_menu_title" "${1:-10}"
    wait_until "the main menu's bottom frame" 5 bottom_row_is_frame
}

# wait_for_exit [SECONDS]: until the program has ended and its status is recorded.
wait_for_exit() { poll_until "${1:-5}" grep -qs "^STATUS=" "$workdir/status"; }

program_pid() { tmx list-panes -t e2e -F '#{pane_pid}' | xargs -I{} pgrep -P {} | head -n 1; }
