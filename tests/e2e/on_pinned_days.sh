#!/usr/bin/env bash
# usage: on_pinned_days.sh PATH-TO-VERUDA
# The scripts that depend on today's date, on the days that have broken them: the 1st, 9th,
# 10th and 31st of a month, 29 February, both clock changes of 2027 and the minute before
# midnight, pinned with VERUDA_TODAY; then with the machine's own clock set (faketime) to
# 05:30 UTC on 2 January 2027, when the places' clock still shows the 1st.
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
    # An offset from the real clock, not a start-at time: with a start-at time every process
    # starts its clock anew, so the scripts' deadlines (read by each `date`) would never pass.
    # The real clock even when this runs under faketime already: the inner offset replaces the
    # outer one rather than adding to it.
    offset=$(($(date -u -d '2027-01-02 05:30:00' +%s) - $(env -u FAKETIME date +%s)))
    (( offset >= 0 )) && offset="+$offset"
    late=$(TZ=UTC faketime -f "$offset" date +%m-%d)
    [[ "$late" == 01-02 ]] || { echo "FAIL: faketime gives $late" >&2; exit 1; }
    # libfaketime is preloaded before the sanitizer's runtime; the sanitizer build allows it.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        TZ=UTC faketime -f "$offset" bash "$here/chart_in_tmux.sh" "$program" ||
        { echo "FAIL at 05:30 UTC on 2027-01-02" >&2; exit 1; }
fi
echo "every pinned day passes"
