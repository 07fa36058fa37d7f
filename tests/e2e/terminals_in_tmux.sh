#!/usr/bin/env bash
# usage: terminals_in_tmux.sh PATH-TO-VERUDA
# The program on other terminals and under job control and faults: the right colours on an
# 8-colour terminal, a clear refusal where the cursor cannot move, the clock's year, Ctrl-C
# at the menu leaving the normal way, the cursor given back where it was found, Ctrl-Z and
# fg, and SIGQUIT giving the terminal back before the core dump.
source "$(dirname "$0")/tmux_helpers.sh"
program=$1
title="Vantreel's Veruda' Predictions"
export VERUDA_TODAY=${VERUDA_TODAY:-2029-07-04}

# run_in_pane COMMAND: a fresh 80 x 25 session running the command, its status recorded.
run_in_pane() {
    end_session
    rm -f "$workdir/status" "$workdir/userpro.fil"
    tmx -f /dev/null new-session -d -x 80 -y 25 -s e2e -c "$workdir" \
        "$1; echo \"STATUS=\$?\" > '$workdir/status'; sleep 60"
    tmx set-option -t e2e status off >/dev/null
}
wait_status() {
    for ((i = 0; i < 250; i++)); do [[ -f "$workdir/status" ]] && return 0; sleep 0.02; done
    fail "the program did not end"
}
pane() { tmx display -p -t e2e "$1"; }
pane_is() { [[ $(pane "$1") == "$2" ]]; }

# 8 colours: the screen yellow (bold) on blue, the menu black on light grey.
run_in_pane "printf 'hello-abc'; TERM=xterm LANG=C.UTF-8 $program"
wait_for "$title"
escapes=$(screen_escapes)
sed -n 1p <<<"$escapes" | grep -q $'\e\[1m\e\[33m\e\[44m' || fail "row 1 is not 0x1E: $(sed -n 1p <<<"$escapes" | cat -v | cut -c1-60)"
sed -n 10p <<<"$escapes" | grep -q $'\e\[30m\e\[47m B\. ' || fail "menu entry B is not 0x70"
# The clock's year without VERUDA_YEAR: today's, as pinned (2029 unless the caller pins a day).
screen_text | grep -q "Predictions for .*, ${VERUDA_TODAY:0:4} ◄" || fail "the status line has not this year"
tmx send-keys -t e2e Escape
wait_status
grep -q "STATUS=0" "$workdir/status" || fail "exit status: $(cat "$workdir/status")"
[[ $(pane '#{cursor_x},#{cursor_y}') == "9,0" ]] || fail "the cursor is not back after hello-abc: $(pane '#{cursor_x},#{cursor_y}')"

# No colour at all: the menu (dark on light) reversed, the blue screen (light on dark) not.
run_in_pane "TERM=vt100 LANG=C.UTF-8 $program"
wait_for "$title"
escapes=$(screen_escapes)
sed -n 10p <<<"$escapes" | grep -qE $'\e\\[[0-9;]*7m(\e\\[[0-9;]*m)* B\\. ' ||
    fail "vt100: menu entry B is not reversed: $(sed -n 10p <<<"$escapes" | cat -v | cut -c1-80)"
sed -n 1p <<<"$escapes" | grep -qE $'\e\\[[0-9;]*7m' && fail "vt100: the screen's frame is reversed"
tmx send-keys -t e2e Escape
wait_status

# No cursor addressing: a message and status 2.
run_in_pane "TERM=dumb $program"
wait_status
grep -q "STATUS=2" "$workdir/status" || fail "TERM=dumb exit status: $(cat "$workdir/status")"
screen_text | grep -q "needs a terminal that can move its cursor" || fail "no TERM=dumb message"

# Ctrl-C at the menu: the normal way out, the profile saved, 1994 when asked for. The
# profile names Comer by letters from before places were added: leaving records it by name.
run_in_pane "printf 'A G I  46 LPT1        LAT    LON  TimeZone \\n' >userpro.fil; LANG=C.UTF-8 VERUDA_YEAR=1994 $program"
wait_for "$title"
screen_text | grep -q "Predictions for .*, 1994 ◄" || fail "VERUDA_YEAR=1994 is not on the status line"
tmx send-keys -t e2e C-c
wait_status
grep -q "STATUS=0" "$workdir/status" || fail "Ctrl-C exit status: $(cat "$workdir/status")"
grep -q "TimeZone 3202 8523 Comer$" "$workdir/userpro.fil" || fail "Ctrl-C did not save the profile"
[[ $(pane '#{alternate_on}') == 0 ]] || fail "Ctrl-C left the alternate screen on"

# SIGQUIT: out of the alternate screen, mouse reporting off, then the default action.
run_in_pane "LANG=C.UTF-8 $program"
wait_for "$title"
[[ $(pane '#{alternate_on} #{mouse_any_flag}') == "1 1" ]] || fail "not in the program's screen"
kill -s QUIT "$(program_pid)"
wait_status
grep -q "STATUS=131" "$workdir/status" || fail "SIGQUIT exit status: $(cat "$workdir/status")"
[[ $(pane '#{alternate_on} #{mouse_any_flag}') == "0 0" ]] ||
    fail "after SIGQUIT: alternate screen and mouse $(pane '#{alternate_on} #{mouse_any_flag}')"
modes=$(stty -F "$(pane '#{pane_tty}')" -a)
grep -qE '(^| )icanon( |$)' <<<"$modes" && grep -qE '(^| )echo( |$)' <<<"$modes" ||
    fail "after SIGQUIT the terminal is still raw: $modes"

# Ctrl-Z under a job-control shell gives the terminal back; fg draws the menu again.
end_session
tmx -f /dev/null new-session -d -x 80 -y 25 -s e2e -c "$workdir" \
    "env -i PATH=/usr/bin:/bin TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"
tmx send-keys -t e2e "$program" Enter
wait_for "$title"
tmx send-keys -t e2e C-z
wait_for "Stopped"
poll_until 5 pane_is '#{alternate_on} #{mouse_any_flag}' "0 0" || fail "Ctrl-Z kept the program's screen"
tmx send-keys -t e2e "fg" Enter
poll_until 5 pane_is '#{alternate_on} #{mouse_any_flag}' "1 1" || fail "fg did not take the screen back"
wait_for "$title"
tmx send-keys -t e2e Escape
poll_until 5 pane_is '#{alternate_on}' 0 || fail "Esc after fg did not leave"
exit 0
