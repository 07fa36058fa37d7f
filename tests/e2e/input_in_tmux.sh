#!/usr/bin/env bash
# usage: input_in_tmux.sh PATH-TO-VERUDA
# What the terminal sends and how it goes away: a kitty reply that comes after the start-up
# wait is no Esc and changes nothing; a flood of Esc bytes and a malformed mouse report cost
# nothing; keys at the too-small message do nothing; a terminal that goes away ends the run
# the normal way, with or without SIGHUP.
source "$(dirname "$0")/tmux_helpers.sh"
program=$(realpath "$1")
pty_terminal="$(cd "$(dirname "$0")" && pwd)/pty_terminal.py"

highlighted() { screen_escapes | grep -E '48;5;124m|41m' | grep -oE '[A-H]\. ' | head -n 1 | cut -c1; }

is_highlighted() { [[ $(highlighted) == "$1" ]]; }
has_status() { [[ -f "$workdir/status" ]]; }

leave_with_esc() {
    tmx send-keys -t e2e Escape
    wait_for_exit || fail "$1: Esc did not end the program"
    grep -q "STATUS=0" "$workdir/status" || fail "$1: exit status $(cat "$workdir/status")"
    end_session
    rm -f "$workdir/status"
}

# Bytes waiting in the program's input, not yet read.
unread() {
    python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0])' "/proc/$1/fd/0"
}

# Late replies: the terminal asked outside tmux (TMUX unset) through a relay that answers
# the kitty query 400 ms late, once with the device attributes answered at once by tmux,
# once with them late too (and listing sixel), after the start-up wait has given up.
for late in "" --late-attributes; do
    rm -f "$workdir/replied"
    start_program "env -u TMUX python3 '$pty_terminal' relay --late 400 $late" \
        "--replied '$workdir/replied' -- '$program'"
    wait_for_main_menu
    wait_until "the late replies" 5 test -f "$workdir/replied"
    # For 2 s after the reply the program stays at its menu, on C.
    poll_until 2 has_status && fail "a late reply ($late) ended the program"
    screen_shows "$main_menu_title" || fail "a late reply ($late) left the main menu"
    [[ $(highlighted) == C ]] || fail "a late reply ($late) moved the highlight to $(highlighted)"
    # The chart is still drawn as the start-up wait chose: text, not kitty or sixel.
    tmx send-keys -t e2e c
    wait_for "Predictions {" 15  # the chart's title, as text inside tmux
    tmx send-keys -t e2e x
    wait_for_main_menu 15
    leave_with_esc "late reply $late"
done

# 60,000 Esc bytes: the first is a lone Esc, which leaves the main menu the normal way.
start_program "$program"
wait_for_main_menu
python3 -c 'import sys; sys.stdout.buffer.write(b"\x1b" * 60000)' >"$workdir/escapes"
tmx load-buffer -b escapes "$workdir/escapes"
tmx paste-buffer -b escapes -t e2e
wait_for_exit || fail "the Esc flood did not end the program"
grep -q "STATUS=0" "$workdir/status" || fail "Esc flood: exit status $(cat "$workdir/status")"
# The Esc bytes the program did not read before it left are echoed by the terminal after it
# and may scroll the marker away, so ask tmux whether the alternate screen was left.
[[ $(tmx display-message -p -t e2e '#{alternate_on} #{mouse_any_flag}') == "0 0" ]] || fail "Esc flood: the terminal did not come back"
end_session
rm -f "$workdir/status"

# A mouse report with 32 semicolons, where the description names the SGR mouse prefix.
start_program "TERM=xterm-256color $program"
wait_for_main_menu
tmx send-keys -t e2e -l $'\e[<'"$(printf ';%.0s' {1..32})"'7M'
tmx send-keys -t e2e Down
wait_until "Down after the malformed report" 5 is_highlighted D
[[ -f "$workdir/status" ]] && fail "the malformed mouse report ended the program"
leave_with_esc "malformed mouse report"

# Keys at the too-small message do nothing, Esc included.
start_program "$program"
wait_for_main_menu
menu_before=$(screen_text)
tmx resize-window -t e2e -x 70 -y 20
wait_for "Please make this window at least 80 x 25"
pid=$(program_pid)
tmx send-keys -t e2e Escape Down g
all_read() {
    [[ -d /proc/$pid ]] || fail "a key at the too-small message ended the program"
    [[ $(unread "$pid") == 0 ]]
}
wait_until "the program to read the keys at the too-small message" 5 all_read
tmx resize-window -t e2e -x 80 -y 25
wait_for_main_menu
[[ -f "$workdir/status" ]] && fail "Esc at the too-small message ended the program"
[[ "$(screen_text)" == "$menu_before" ]] || fail "keys at the too-small message changed the screen"
leave_with_esc "too small"

# The terminal goes away while SIGHUP is ignored: killing the tmux session ends the program
# within 3 s, the normal way (the profile is saved). The profile, from before places were
# added, names Comer by letters that now name another place: leaving records it by name.
old_profile() { printf 'A G I  46 LPT1        LAT    LON  TimeZone \n' >"$workdir/userpro.fil"; }
saved_by_name() { grep -q "TimeZone 3202 8523 Comer$" "$workdir/userpro.fil"; }
old_profile
tmx -f /dev/null new-session -d -x 80 -y 25 -s e2e -c "$workdir" \
    "trap '' HUP; LANG=C.UTF-8 '$program'; echo \"STATUS=\$?\" > '$workdir/status'"
wait_for_main_menu
end_session
wait_for_exit 3 || fail "the program outlived its terminal by 3 s"
grep -q "STATUS=0" "$workdir/status" || fail "hang-up: exit status $(cat "$workdir/status")"
saved_by_name || fail "hang-up: no profile saved"
rm -f "$workdir/status"
old_profile

# The same without any SIGHUP: a terminal that is not the program's controlling terminal
# closes, and the read of its input ends the run.
(cd "$workdir" && TERM=xterm-256color LANG=C.UTF-8 python3 "$pty_terminal" hangup -- "$program") ||
    fail "the program outlived its terminal"
saved_by_name || fail "closed terminal: no profile saved"

# How long keys take to arrive: one Esc delay for a lone Esc, next to nothing for the rest.
(cd "$workdir" && TERM=xterm-256color LANG=C.UTF-8 python3 "$pty_terminal" latency -- "$program") ||
    fail "latency"
exit 0
