#!/usr/bin/env bash
# usage: chart_in_tmux.sh PATH-TO-VERUDA
# C shows the chart (as half blocks inside tmux); a key gives back exactly the text screen
# and the menu, and so does Ctrl-C.
source "$(dirname "$0")/tmux_helpers.sh"
program=$1

start_program "$program"
wait_for_main_menu
menu_before=$(screen_text)
for leave in x C-c; do
    tmx send-keys -t e2e c
    wait_for "▀▀▀▀▀▀▀▀▀▀" 15
    wait_until "the chart to cover the menu" 5 screen_lacks "$main_menu_title"
    tmx send-keys -t e2e "$leave"
    # The same text as before (the highlight, which moved from C to A, is colour only).
    wait_until "the text screen to come back exactly after $leave" 15 screen_is "$menu_before"
done
tmx send-keys -t e2e Escape
wait_for_exit || fail "Esc did not end the program"
grep -q "STATUS=0" "$workdir/status" || fail "exit status: $(cat "$workdir/status")"
exit 0
