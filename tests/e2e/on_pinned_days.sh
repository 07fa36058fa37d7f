#!/usr/bin/env bash
# usage: on_pinned_days.sh PATH-TO-VERUDA
# The scripts that depend on today's date, on the days that have broken them: the 1st, 9th,
# 10th and 31st of a month, 29 February, both clock changes of 2027 and the minute before
# midnight, pinned with VERUDA_TODAY; then with the machine's own clock set (faketime) on the
# 1st and on both clock-change nights.
set -euo pipefail
here=$(dirname "$0")
program=$1
for day in 2027-01-01 2027-01-09 2027-01-10 2027-01-31 2028-02-29 2027-03-14 2027-11-07 \
    2027-03-13T23:59; do
    VERUDA_TODAY=$day bash "$here/chart_in_tmux.sh" "$program" || { echo "FAIL on $day" >&2; exit 1; }
done
VERUDA_TODAY=2028-02-29 bash "$here/terminals_in_tmux.sh" "$program" ||
    { echo "FAIL: the status line on 2028-02-29" >&2; exit 1; }
if command -v faketime >/dev/null; then
    # The machine's own clock set (faketime), so the chart takes the places' clock: at 05:30
    # UTC on 2 January 2027 it still shows the 1st; at 08:30 UTC on 14 March, 03:30 just after
    # the spring change; at 07:30 UTC on 7 November, 01:30 in the hour the clock shows twice.
    # An offset from the real clock, not a start-at time: with a start-at time every process
    # starts its clock anew, so the scripts' deadlines (read by each `date`) would never pass.
    # The real clock even when this runs under faketime already: the inner offset replaces the
    # outer one rather than adding to it.
    real=$(env -u FAKETIME date +%s)
    for when in "2027-01-02 05:30:00" "2027-03-14 08:30:00" "2027-11-07 07:30:00"; do
        offset=$(($(date -u -d "$when" +%s) - real))
        (( offset >= 0 )) && offset="+$offset"
        faked=$(TZ=UTC faketime -f "$offset" date +%F)
        [[ "$faked" == "${when:0:10}" ]] || { echo "FAIL: faketime gives $faked" >&2; exit 1; }
        # libfaketime is preloaded before the sanitizer's runtime; the sanitizer build allows it.
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
            TZ=UTC faketime -f "$offset" bash "$here/chart_in_tmux.sh" "$program" ||
            { echo "FAIL at $when UTC" >&2; exit 1; }
    done
fi
echo "every pinned day passes"
