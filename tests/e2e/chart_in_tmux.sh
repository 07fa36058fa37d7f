#!/usr/bin/env bash
# usage: chart_in_tmux.sh PATH-TO-VERUDA
# C shows the chart inside tmux (no passthrough, so as text): the day labels, the rise and set
# times that `veruda events` gives, the legend and the cursor's clock as real characters;
# Left and Ctrl+Left step the clock by 6 minutes and an hour. A key gives back exactly the
# text screen and the menu, and so does Ctrl-C.
source "$(dirname "$0")/tmux_helpers.sh"
program=$1

# The chart opens on today at the place, in 1994, at the first place of the lists: the day
# VERUDA_TODAY pins, else the date the place's clock (Central, as every built-in place's)
# shows now, whatever the machine's zone. That date is read before the program starts and
# once the chart is up: across the place's midnight the chart may show either.
place_today() {
    if [[ -n "${VERUDA_TODAY:-}" ]]; then
        echo "${VERUDA_TODAY:5:5}"
    else
        TZ=America/Chicago date +%m-%d
    fi
}
# The chart's day label of a month and day of 1994 (which has no 29 February: the program
# takes the 28th), "Mon Jan  3". Reckoned on the calendar alone: in the machine's zone the day
# may not exist (Kiritimati skipped 31 December 1994).
day_label() {
    python3 -c 'import datetime, sys
d = datetime.date.fromisoformat(sys.argv[1])
print(d.strftime("%a %b ") + str(d.day).rjust(2))' "1994-${1/02-29/02-28}"
}
first_today=$(place_today)
start_program "$program" --year 1994
wait_for_main_menu
menu_before=$(screen_text)
tmx send-keys -t e2e c
wait_for "Esc: end" 15
last_today=$(place_today)
shows_a_today() {
    local day
    for day in "$first_today" "$last_today"; do
        screen_shows "am $(day_label "$day") pm" && today=${day/02-29/02-28} && return 0
    done
    return 1
}
wait_until "the chart of $first_today or $last_today" 15 shows_a_today
chart=$(screen_text)
place=$(sed -n 's/.*Chart of \(.*\) Predictions.*/\1/p' <<<"$chart" | head -n 1)
[[ -n "$place" ]] || fail "no title"
events=$(LANG=C.UTF-8 "$program" events --place "$place" --date "$today" --year 1994)
read -r sunrise sunset moonrise moonset < <(awk '/^> /{print $3, $4, $5, $6}' <<<"$events")
for time in "$sunrise" "$sunset" "$moonrise" "$moonset"; do
    [[ "$time" == *:* ]] || continue  # an event the day does not have
    grep -qF -- "$time" <<<"$chart" || fail "the chart does not show $time of: $events"
done
for text in MOON SUN Best "Moon is"; do grep -qF -- "$text" <<<"$chart" || fail "no $text"; done
grep -qE "Catfish|Redfish" <<<"$chart" || fail "no legend"

# The clock text sits at the right end of the second row.
clock() { screen_text | sed -n 2p | grep -oE '[0-9]{1,2}:[0-9]{2}' | tail -n 1; }
minutes() { local h=${1%:*} m=${1#*:}; echo $((10#$h * 60 + 10#$m)); }
wait_clock_change() {
    local before=$1 now i
    for ((i = 0; i < 250; i++)); do
        now=$(clock)
        if [[ -n "$now" && "$now" != "$before" ]]; then echo "$now"; return; fi
        sleep 0.02
    done
    fail "the clock text did not change from '$before'"
}
tmx send-keys -t e2e Left
first=$(wait_clock_change "")
tmx send-keys -t e2e Left
second=$(wait_clock_change "$first")
(( ($(minutes "$first") - $(minutes "$second") + 1440) % 1440 == 6 )) || fail "Left: $first -> $second"
tmx send-keys -t e2e C-Left
third=$(wait_clock_change "$second")
(( ($(minutes "$second") - $(minutes "$third") + 1440) % 1440 == 60 )) || fail "Ctrl+Left: $second -> $third"
tmx send-keys -t e2e x
wait_for_main_menu 15

for leave in x C-c; do
    tmx send-keys -t e2e c
    wait_for "Esc: end" 15
    wait_until "the chart to cover the menu" 5 screen_lacks "$main_menu_title"
    tmx send-keys -t e2e "$leave"
    # The same text as before (the highlight, which moved from C to A, is colour only).
    wait_until "the text screen to come back exactly after $leave" 15 screen_is "$menu_before"
done
tmx send-keys -t e2e Escape
wait_for_exit || fail "Esc did not end the program"
grep -q "STATUS=0" "$workdir/status" || fail "exit status: $(cat "$workdir/status")"
exit 0
