#!/usr/bin/env bash
# usage: signals_in_tmux.sh PATH-TO-VERUDA
# SIGTERM and SIGHUP end the program the normal way: the profile is saved whole and the
# terminal comes back. A directory where the profile cannot be created stops the program
# before the menu with the console message.
source "$(dirname "$0")/tmux_helpers.sh"
program=$1

for signal in TERM HUP; do
    rm -f "$workdir/status"
    : >"$workdir/userpro.fil"  # the profile here, not the user's
    start_program "$program"
    wait_for_main_menu
    # Printer page 6, "Toshiba PageLaser 12", then COM2.
    tmx send-keys -t e2e f Right Right Right Right Right n f
    wait_for "Toshiba PageLaser 12 » COM2"
    pid=$(program_pid)
    kill -s "$signal" "$pid"
    wait_for_exit || fail "SIG$signal did not end the program"
    grep -q "STATUS=0" "$workdir/status" || fail "SIG$signal exit status: $(cat "$workdir/status")"
    [[ $(head -n 1 "$workdir/userpro.fil") == \
        "A A A 123 COM2        LAT    LON  TimeZone 3338 8625 Alpha Springs" ]] ||
        fail "SIG$signal profile line 1: $(head -n 1 "$workdir/userpro.fil")"
    [[ $(wc -l <"$workdir/userpro.fil") -eq 2 ]] || fail "SIG$signal profile is not whole"
    wait_until "SIG$signal: the terminal to come back" 5 screen_shows "BEFORE-MARKER"
    end_session
done

# /proc takes no new files, not even from root (the 1994 edition keeps its profile there).
rm -f "$workdir/status"
tmx -f /dev/null new-session -d -x 80 -y 25 -s e2e -c /proc \
    "LANG=C.UTF-8 $program --year 1994; echo \"STATUS=\$?\" > '$workdir/status'; sleep 60"
wait_for_exit || fail "the program waited in a directory without a profile"
grep -q "STATUS=0" "$workdir/status" && fail "a failed profile must not give status 0"
wait_for 'Sorry, couldn'"'"'t create a file named "USERPRO.FIL"!' 5
exit 0
