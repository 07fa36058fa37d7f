#!/usr/bin/env bash
# The prediction in words in a real terminal, at 80 x 25 and at 100 x 30: W opens the day
# window of the forecast date with what `times` prints, Right shows the next day, Esc comes
# back to the main menu; M opens the month by stars, Enter a day of it; the date window's
# calendar changes the year, and the status screen and the day window follow; both windows
# walk on into the next year.
# usage: words_in_tmux.sh PATH-TO-VERUDA
source "$(dirname "$0")/tmux_helpers.sh"
program=$1

# The forecast date is today's month and day in the year asked for; today is pinned.
export VERUDA_TODAY=2030-06-21

# The main menu in full; on a larger terminal the screen stands centred in it.
menu_ready() {
    if [[ $columns == 80 ]]; then
        wait_for_main_menu
    else
        wait_for "$main_menu_title" 10
        wait_for "M: the month by stars" 5
    fi
}

# back_to_menu WHAT TEXT: Esc closes the window WHAT, whose TEXT leaves the screen.
back_to_menu() {
    tmx send-keys -t e2e Escape
    wait_until "the $1 to close" 5 screen_lacks "$2"
    menu_ready
}

for size in "80 25" "100 30"; do
    read -r columns rows <<<"$size"
    start_program "$program" --year 2030
    tmx resize-window -t e2e -x "$columns" -y "$rows"
    menu_ready
    screen_shows "W: the day in words" || fail "$size: the frame does not name W"
    tmx send-keys -t e2e w
    wait_for "PgUp/PgDn a week" 10
    wait_for "Friday 2030-06-21" 5
    tmx send-keys -t e2e Right
    wait_for "Saturday 2030-06-22" 5
    for line in "Twilight         civil" "Why              " "Best times       "; do
        screen_shows "$line" || fail "$size: no \"$line\" in the day window"
    done
    # More lies below the day: the frame says so, End scrolls to the notes' last line.
    screen_shows "▼" || fail "$size: no sign of more lines below"
    tmx send-keys -t e2e End
    wait_for "▲" 5
    screen_lacks "▼" || fail "$size: still a sign of more below at the end"
    screen_shows "Shooting light:" || fail "$size: the notes are not at the end"
    tmx send-keys -t e2e Home
    wait_until "the window's top again" 5 screen_lacks "▲"
    back_to_menu "day window" "PgUp/PgDn a week"
    tmx send-keys -t e2e m
    wait_for "the days by stars" 10
    screen_shows " Sun       Mon       Tue" || fail "$size: no weekdays in the month window"
    tmx send-keys -t e2e Enter
    wait_for "PgUp/PgDn a week" 10
    tmx send-keys -t e2e Escape
    wait_for "the days by stars" 5
    back_to_menu "month window" "the days by stars"
    # The date window changes the year: PgDn in its calendar, and the screens follow.
    tmx send-keys -t e2e b
    wait_for "June 2030" 10
    screen_shows "PgUp/PgDn: a year" || fail "$size: the calendar does not name PgUp/PgDn"
    tmx send-keys -t e2e PageDown
    wait_for "June 2031" 5
    tmx send-keys -t e2e Enter
    wait_for "on June 22, 2031" 10
    tmx send-keys -t e2e w
    wait_for "Sunday 2031-06-22" 10
    back_to_menu "day window" "PgUp/PgDn a week"
    # Both windows go on past the year's end, and the main menu keeps the day last shown.
    tmx send-keys -t e2e m
    wait_for "June 2031, the days by stars" 10
    tmx send-keys -t e2e PageDown PageDown PageDown PageDown PageDown PageDown PageDown
    wait_for "January 2032, the days by stars" 10
    tmx send-keys -t e2e PageUp
    wait_for "December 2031, the days by stars" 5
    back_to_menu "month window" "the days by stars"
    screen_shows "on December 22, 2031" || fail "$size: the status line lost the month's day"
    tmx send-keys -t e2e w
    wait_for "Monday 2031-12-22" 10
    tmx send-keys -t e2e PageDown Right Right Right
    wait_for "Thursday 2032-01-01" 5
    back_to_menu "day window" "PgUp/PgDn a week"
    screen_shows "on January 1, 2032" || fail "$size: the status line is not on the day shown"
    tmx send-keys -t e2e Escape
    wait_for_exit || fail "$size: Esc at the main menu did not end the program"
    grep -q "STATUS=0" "$workdir/status" || fail "$size: exit status $(cat "$workdir/status")"
    end_session
    rm -f "$workdir/status"
done
echo ok
