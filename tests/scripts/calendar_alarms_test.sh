#!/usr/bin/env bash
# `times --format ics --alarm MINUTES`: a calendar file that Python's icalendar reads, with
# one DISPLAY alarm MINUTES before each major period and each best time and none elsewhere,
# and that calcurse imports whole, those events flagged for a reminder.
#   calendar_alarms_test.sh VERUDA
set -euo pipefail
veruda=$(realpath "$1")
python=python3
python3 -c 'import icalendar' 2>/dev/null || python=/usr/bin/python3
if ! command -v calcurse >/dev/null || ! "$python" -c 'import icalendar' 2>/dev/null; then
    echo "calcurse or python3-icalendar missing"; exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME=$work/home TZ=America/Chicago
mkdir -p "$HOME" data
env -u VERUDA_YEAR -u VERUDA_TODAY "$veruda" times --place "Mobile, Mobile River" \
    --date 2027-01-07 --days 2 --format ics --alarm 30 > alarms.ics
env -u VERUDA_YEAR "$veruda" times --place Prattville --date 2027-01-07 --format ics > plain.ics

"$python" - alarms.ics plain.ics <<'PY'
import datetime, sys, icalendar
def events(path):
    with open(path, "rb") as f:
        return list(icalendar.Calendar.from_ical(f.read()).walk("VEVENT"))
alarmed = 0
for e in events(sys.argv[1]):
    summary = str(e["SUMMARY"])
    alarms = e.walk("VALARM")
    wanted = summary.startswith("Major period") or summary.startswith("Best time")
    assert len(alarms) == (1 if wanted else 0), (summary, len(alarms))
    for a in alarms:
        assert str(a["ACTION"]) == "DISPLAY", summary
        assert a["TRIGGER"].dt == -datetime.timedelta(minutes=30), a["TRIGGER"].dt
        assert str(a["DESCRIPTION"]) == summary
        alarmed += 1
    if summary.startswith(("Major", "Minor", "Best")):
        description = str(e["DESCRIPTION"])
        assert "Why: " in description and "civil twilight" in description, description
assert alarmed >= 6, alarmed  # two days of majors and best times
assert not any(e.walk("VALARM") for e in events(sys.argv[2]))
print(alarmed, "alarms")
PY

report=$(calcurse -D "$work/data" -i alarms.ics 2>&1)
total=$(grep -c '^BEGIN:VEVENT' alarms.ics)
alarms=$(grep -c '^BEGIN:VALARM' alarms.ics)
echo "$report"
grep -q "^$total apps / 0 events / 0 todos / 0 skipped" <<<"$report"
# calcurse marks an appointment with a reminder by "!".
test "$(grep -c '!' data/apts)" -eq "$alarms"
test "$(calcurse -D "$work/data" -Q --from 01/07/2027 --days 1 | grep -c 'Best time')" -ge 2

# The option goes with the calendar format only, and takes 0 to 1440 minutes.
status=0
"$veruda" times --place Prattville --date 2027-01-07 --alarm 30 >/dev/null 2>&1 || status=$?
test "$status" -eq 2
status=0
"$veruda" times --place Prattville --date 2027-01-07 --format ics --alarm -5 >/dev/null 2>&1 ||
    status=$?
test "$status" -eq 2
echo ok
