#!/usr/bin/env bash
# usage: profile_faults_in_tmux.sh PATH-TO-VERUDA
# The profile and the print file when things go wrong: a save that fails at exit or after a
# signal is told on the terminal with a non-zero exit and the old file kept; a profile that
# cannot be read or replaced stops the program before the menu and stays as it was; a FIFO
# in its place hangs nothing; a crash's temporary file goes at the next start; a symbolic
# link in the place of the print file is replaced and its target left alone.
source "$(dirname "$0")/tmux_helpers.sh"
program=$(realpath "$1")

menu_title=$main_menu_title
sorry='Sorry, couldn'"'"'t create a file named "USERPRO.FIL"!'

# run_in DIR COMMAND: the command in an 80 x 25 session started in DIR; its status is kept.
run_in() {
    local dir=$1
    shift
    rm -f "$workdir/status"
    end_session
    tmx -f /dev/null new-session -d -x 80 -y 25 -s e2e -c "$dir" \
        "printf 'BEFORE-MARKER\n'; $*; echo \"STATUS=\$?\" > '$workdir/status'; sleep 60"
    tmx set-option -t e2e status off >/dev/null
}

# wait_end WHAT: until the program has ended, then its exit status on stdout.
wait_end() {
    wait_for_exit 5 || fail "$1: the program did not end"
    sed -n 's/^STATUS=//p' "$workdir/status"
}

# A failed save, told on the terminal: non-zero, not by a signal.
expect_failed_save() {
    local what=$1 status
    status=$(wait_end "$what")
    [[ $status -ne 0 && $status -lt 128 ]] || fail "$what: exit status $status"
    wait_for "could not save the profile $dir/userpro.fil"
    screen_text | grep -qF "old profile was kept" || fail "$what: no word of what was kept"
    screen_text | grep -q "BEFORE-MARKER" || fail "$what: the terminal did not come back"
    cmp -s "$dir/userpro.fil" "$workdir/old-profile" || fail "$what: the old profile changed"
    [[ $(ls -A "$dir") == "userpro.fil" ]] || fail "$what: left behind: $(ls -A "$dir")"
}

profile_text='N B A 123 COM2        LAT    LON  TimeZone 
........NAME........ ##,## ###,## ##
#1 Hole              30,51  88,13  6'
printf '%s\n' "$profile_text" >"$workdir/old-profile"

# --- Under a file size limit, leaving and a signal both fail to save; the profile stays.
# The program ignores SIGXFSZ, so the limit shows as a write error and never as a signal.
dir="$workdir/limited"
mkdir "$dir"
for leave in key TERM; do
    cp "$workdir/old-profile" "$dir/userpro.fil"
    run_in "$dir" "(ulimit -f 0; LANG=C.UTF-8 exec '$program')"
    wait_for_main_menu
    # The special place named with a list mark is still the chosen place.
    wait_for "#1 Hole"
    # A change to save: the first printer of the first page, on LPT1.
    tmx send-keys -t e2e f a a
    wait_for "» LPT1"
    if [[ $leave == key ]]; then
        tmx send-keys -t e2e h
    else
        kill -s TERM "$(program_pid)"
    fi
    expect_failed_save "ulimit -f 0, leaving by $leave"
done

# --- A profile that cannot be read or replaced: the message, no menu, the file as it was.
# Permissions do not hold root back, so the program then runs as nobody.
as_user=""
if [[ $(id -u) -eq 0 ]]; then
    command -v setpriv >/dev/null || fail "setpriv is needed to run as another user"
    as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
    chmod o+x "$workdir"
fi
for kind in unreadable read-only directory; do
    dir="$workdir/$kind"
    mkdir "$dir"
    chmod 777 "$dir"
    case $kind in
        unreadable) cp "$workdir/old-profile" "$dir/userpro.fil" && chmod 000 "$dir/userpro.fil" ;;
        read-only) cp "$workdir/old-profile" "$dir/userpro.fil" && chmod 444 "$dir/userpro.fil" ;;
        directory) mkdir "$dir/userpro.fil" ;;
    esac
    before=$(stat -c '%i %a %s %Y' "$dir/userpro.fil")
    run_in "$dir" "LANG=C.UTF-8 $as_user '$program'"
    status=$(wait_end "$kind profile")
    [[ $status -ne 0 && $status -lt 128 ]] || fail "$kind profile: exit status $status"
    wait_for "$sorry"
    case $kind in
        unreadable) reason="userpro.fil cannot be read: Permission denied" ;;
        read-only) reason="userpro.fil cannot be written: Permission denied" ;;
        directory) reason="userpro.fil is a directory" ;;
    esac
    wait_for "$reason"
    if screen_text | grep -qF "$menu_title"; then fail "$kind profile: the menu ran"; fi
    [[ $(stat -c '%i %a %s %Y' "$dir/userpro.fil") == "$before" ]] ||
        fail "$kind profile: it changed"
    if [[ $kind != directory ]]; then
        chmod 644 "$dir/userpro.fil"
        cmp -s "$dir/userpro.fil" "$workdir/old-profile" || fail "$kind profile: its text changed"
    fi
    [[ $(ls -A "$dir") == "userpro.fil" ]] || fail "$kind profile: left behind: $(ls -A "$dir")"
done

# --- A FIFO named userpro.fil hangs neither a command nor the program.
dir="$workdir/fifo"
mkdir "$dir"
mkfifo "$dir/userpro.fil"
status=0
(cd "$dir" && timeout 5 "$program" events --place Prattville --date 06-21 >"$workdir/events") ||
    status=$?
[[ $status -eq 0 ]] || fail "events with a FIFO profile: status $status (124: it hung)"
grep -q "Prattville" "$workdir/events" || fail "events with a FIFO profile printed no prediction"
run_in "$dir" "LANG=C.UTF-8 '$program'"
wait_end "FIFO profile" >/dev/null
wait_for "$sorry"
[[ -p "$dir/userpro.fil" ]] || fail "the FIFO was replaced"

# --- A crash's temporary profile goes at the next start; a symbolic link named F0621.DAT is
# replaced by the printout and its target keeps its text.
dir="$workdir/print"
mkdir "$dir"
printf 'A A A  46 F0621.DAT   LAT    LON  TimeZone \n' >"$dir/userpro.fil"
printf 'A A A 0' >"$dir/userpro.fil.Xy12Zw"
# Long ago, not by the clock: under faketime stat's times are shifted and touch's are not.
touch -d @1000000000 "$dir/userpro.fil.Xy12Zw"
printf 'precious\n' >"$workdir/target"
ln -s "$workdir/target" "$dir/F0621.DAT"
run_in "$dir" "LANG=C.UTF-8 '$program'"
wait_for_main_menu
[[ ! -e "$dir/userpro.fil.Xy12Zw" ]] || fail "the stale temporary profile is still there"
tmx send-keys -t e2e c
wait_for "Predictions {" 15  # the chart's title, as text inside tmux
tmx send-keys -t e2e p
printout_written() { [[ -f "$dir/F0621.DAT" && ! -L "$dir/F0621.DAT" && -s "$dir/F0621.DAT" ]]; }
wait_until "the printout in the place of the link" 10 printout_written
[[ $(cat "$workdir/target") == precious ]] || fail "the link's target was written"
# The print command writes the dated file as P does.
ln -s "$workdir/target" "$dir/F0622.DAT"
(cd "$dir" && "$program" print --place Prattville --date 06-22 --printer 46 --output F0622.DAT) ||
    fail "print --output F0622.DAT failed"
[[ ! -L "$dir/F0622.DAT" && -s "$dir/F0622.DAT" ]] || fail "print did not replace the link"
[[ $(cat "$workdir/target") == precious ]] || fail "print wrote the link's target"
tmx send-keys -t e2e Escape
wait_for "$menu_title" 15
tmx send-keys -t e2e h
[[ $(wait_end "print run") -eq 0 ]] || fail "the print run's exit status"
exit 0
