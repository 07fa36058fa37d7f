#!/usr/bin/env bash
# usage: two_instances_in_tmux.sh PATH-TO-VERUDA
# Two runs of the program on one profile never undo each other: each saves only what it
# changed, merged into what the other saved meanwhile, and says so; a run that changed
# nothing leaves the other's profile as it is. Both orders of leaving.
source "$(dirname "$0")/tmux_helpers.sh"
program=$(realpath "$1")
dir="$workdir/shared"
mkdir "$dir"

base='A A A  46 LPT1        LAT    LON  TimeZone 3338 8625 Alpha Springs
........NAME........ ##,## ###,## ##
Fish Camp            30,51  88,13  6'

# start SESSION: the program in its own 80 x 25 session, in the shared directory.
start() {
    rm -f "$workdir/$1.status"
    tmx -f /dev/null new-session -d -x 80 -y 25 -s "$1" -c "$dir" \
        "printf 'BEFORE-MARKER\n'; LANG=C.UTF-8 '$program'; echo \"STATUS=\$?\" > '$workdir/$1.status'; sleep 60"
    tmx set-option -t "$1" status off >/dev/null
}
# Wrapped lines joined, so a long message is found whole.
text_of() { tmx capture-pane -p -J -t "$1"; }
shows() { grep -qF -- "$2" <<<"$(text_of "$1")"; }
wait_shows() { poll_until 10 shows "$1" "$2" || fail "$1: waited for: $2"$'\n'"$(text_of "$1")"; }
keys() {
    local session=$1
    shift
    tmx send-keys -t "$session" "$@"
}

# add_place SESSION NAME: a special place ten miles south of the current place.
add_place() {
    keys "$1" e
    wait_shows "$1" "'A'dd"
    keys "$1" a
    wait_shows "$1" "Please give this place a name"
    keys "$1" "$2" Enter
    wait_shows "$1" "Will input be in miles from"
    keys "$1" Enter
    wait_shows "$1" "miles N/S of"
    keys "$1" 10 Enter s
    wait_shows "$1" "miles E/W of"
    keys "$1" 10 Enter e
    wait_shows "$1" "Care to add another?"
    keys "$1" n
    wait_shows "$1" "'A'dd, 'D'elete or 'Q'uit?"
    keys "$1" q
    wait_shows "$1" "Vantreel's Veruda' Predictions"
}

# leave SESSION: H at the main menu; the run's exit status must be 0.
leave() {
    keys "$1" h
    poll_until 5 test -s "$workdir/$1.status" || fail "$1 did not end"
    grep -q "STATUS=0" "$workdir/$1.status" || fail "$1 exit status: $(cat "$workdir/$1.status")"
    wait_shows "$1" "BEFORE-MARKER"
}

# The profile holds the line (a fixed string).
holds() { grep -qxF -- "$1" "$dir/userpro.fil" || fail "$2: the profile lacks: $1"$'\n'"$(cat "$dir/userpro.fil")"; }
lacks_word() { ! grep -qF -- "$1" <<<"$(text_of "$2")" || fail "$2 said: $1"; }

merged="this run's changes were merged into it"
idle="this run changed nothing, so it stays as saved"
for order in idle-last second-last first-last; do
    printf '%s\n' "$base" >"$dir/userpro.fil"
    chmod 600 "$dir/userpro.fil"
    start one
    start two
    wait_shows one "Predictions for Alpha Springs"
    wait_shows two "Predictions for Alpha Springs"
    # Two: another place (Billingsley, A A D) and a special place.
    keys two a
    wait_shows two "ENT keeps ESC exits"
    keys two d
    wait_shows two "Predictions for Billingsley"
    add_place two "Big Creek"
    case $order in
        idle-last)
            leave two
            leave one
            wait_shows one "$idle"
            ;;
        second-last)
            leave two
            add_place one "Deep Hole"
            leave one
            wait_shows one "$merged"
            ;;
        first-last)
            add_place one "Deep Hole"
            leave one
            leave two
            wait_shows two "$merged"
            lacks_word "another run" one
            ;;
    esac
    [[ $order == first-last ]] || lacks_word "another run" two
    # Nothing of either run is lost: two's place, the old special place and both new ones.
    [[ $(head -n 1 "$dir/userpro.fil") == "A A D  46 LPT1        LAT    LON  TimeZone 3240 8643 Billingsley" ]] ||
        fail "$order: the place of run two was lost: $(head -n 1 "$dir/userpro.fil")"
    holds "Fish Camp            30,51  88,13  6" "$order"
    grep -q "^Big Creek " "$dir/userpro.fil" || fail "$order: run two's special place was lost"
    if [[ $order != idle-last ]]; then
        grep -q "^Deep Hole " "$dir/userpro.fil" || fail "$order: run one's special place was lost"
    fi
    [[ $(stat -c %a "$dir/userpro.fil") == 600 ]] || fail "$order: the profile is no longer 0600"
    [[ $(ls -A "$dir") == "userpro.fil" ]] || fail "$order: left behind: $(ls -A "$dir")"
    end_session
done
exit 0
