#!/usr/bin/env bash
# usage: main_menu_in_tmux.sh PATH-TO-VERUDA
source "$(dirname "$0")/tmux_helpers.sh"
program=$1

start_program "$program"
wait_for_main_menu
screen=$(screen_text)
[[ $(sed -n 1p <<<"$screen") == ╔* ]] || fail "no double frame at the top"
sed -n 8p <<<"$screen" | grep -qF "╔═══╣ Vantreel's Veruda' Predictions ╠═══╗" || fail "title row"
sed -n 16p <<<"$screen" | grep -qF "H. ♦ Quit/Exit/End/Abort/Stop/Escape ♦" || fail "entry H"

# The highlighted entry is the one drawn on red (palette 124, or ANSI red).
highlighted() { screen_escapes | grep -E '48;5;124m|41m' | grep -oE '[A-H]\. ' | head -n 1 | cut -c1; }
highlight_is() { [[ $(highlighted) == "$1" ]]; }
# expect_highlight LETTER WHY: waits until LETTER is highlighted, else fails with WHY.
expect_highlight() { poll_until 5 highlight_is "$1" || fail "$2 (highlighted: $(highlighted))"; }
expect_highlight C "C is not highlighted at start"

# A key press reaches the screen quickly: the fastest of three (Down, Up, Down), so that a
# moment of load on a shared machine does not count as the program's slowness.
fastest_ms=
for step in "Down D" "Up C" "Down D"; do
    read -r key letter <<<"$step"
    start=$(date +%s%N)
    tmx send-keys -t e2e "$key"
    expect_highlight "$letter" "$key did not move the highlight to $letter"
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    ((${fastest_ms:-elapsed_ms} < elapsed_ms)) || fastest_ms=$elapsed_ms
done
echo "key to screen: ${fastest_ms} ms at the fastest of three (polling included)"
((fastest_ms < 200)) || fail "a key took at least ${fastest_ms} ms to reach the screen"

tmx send-keys -t e2e Up Up Up
expect_highlight A "Up did not move the highlight to A"
tmx send-keys -t e2e Up
expect_highlight H "Up from A did not wrap to H"

# Idle: no processor time while the menu waits.
pid=$(program_pid)
[[ -n "$pid" ]] || fail "no program process"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=$(ticks "$pid")
sleep "${VERUDA_IDLE_SECONDS:-10}"
after=$(ticks "$pid")
hz=$(getconf CLK_TCK)
echo "idle processor time: $((after - before)) ticks of 1/${hz} s over ${VERUDA_IDLE_SECONDS:-10} s"
(((after - before) * 100 < 5 * hz)) || fail "idle menu used $((after - before)) ticks"

# The mouse as a second keyboard: four cells of motion down are one Down (H wraps to A).
tmx send-keys -t e2e -l $'\e[<35;30;12M'
tmx send-keys -t e2e -l $'\e[<35;30;16M'
expect_highlight A "mouse motion did not move the highlight"

tmx send-keys -t e2e Escape
wait_for_exit || fail "Esc did not end the program"
grep -q "STATUS=0" "$workdir/status" || fail "exit status: $(cat "$workdir/status")"
wait_until "the terminal's own screen to come back" 5 screen_shows "BEFORE-MARKER"
wait_until "the menu to leave the screen" 5 screen_lacks "Vantreel"

# Where the terminal description names the SGR report as its mouse key, the reports are still
# ours to decode: the mouse must work there too, and a right click leaves like Esc.
end_session
rm -f "$workdir/status"
start_program "TERM=xterm-256color $program"
wait_for_main_menu
tmx send-keys -t e2e -l $'\e[<35;30;12M'
tmx send-keys -t e2e -l $'\e[<35;30;16M'
expect_highlight D "mouse motion (xterm description) did not move C to D"
tmx send-keys -t e2e -l $'\e[<2;30;8M\e[<2;30;8m'
wait_for_exit || fail "a right click did not leave the program"
grep -q "STATUS=0" "$workdir/status" || fail "exit status after the right click: $(cat "$workdir/status")"
exit 0
