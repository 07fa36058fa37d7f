#!/usr/bin/env python3
"""The civil day on both clock changes of 2027, at three places, against the tz database.

For each place, `events --format json` around 2027-03-14 and 2027-11-07 gives every Sun and
Moon event of each civil day with the engine's exact instant (seconds since 1970 UTC). Worked
out here, independently of the program's own clock: the instant rounded once to the minute,
put on the place's clock by Python's zoneinfo, names the day it must be listed under and the
time and UTC offset it must show. Every event is listed once (the same in every output that
covers its day), none is missing (each kind recurs about a day apart, with no gap of two), and
`times` shows the same minute for the same event (also over the 31 days of March 2027 at
five places).

usage: civil_day_table_test.py VERUDA
"""
import datetime
import json
import math
import os
import subprocess
import sys
import tempfile
from zoneinfo import ZoneInfo

VERUDA = os.path.abspath(sys.argv[1])

PLACES = [
    (["--place", "Prattville"], "America/Chicago"),
    (["--place", "Mobile, Mobile River"], "America/Chicago"),
    (["--lat", "3345", "--lon", "8423", "--tz", "5"], "America/New_York"),  # Atlanta
]
CHANGES = [datetime.date(2027, 3, 14), datetime.date(2027, 11, 7)]

# Hours between two events of a kind: the Sun's about 24, the Moon's 24 h 20 min to 25 h 20 min
# at these latitudes; a missing event shows as a gap of about two days, a doubled one as none.
SPACING = {"sunrise": (23.7, 24.3), "sunset": (23.7, 24.3),
           "moonrise": (23.6, 26.0), "moonset": (23.6, 26.0)}


def run(args):
    env = {k: v for k, v in os.environ.items() if k not in ("VERUDA_YEAR", "VERUDA_TODAY")}
    r = subprocess.run([VERUDA] + args, capture_output=True, env=env, timeout=120)
    if r.returncode != 0:
        raise AssertionError(f"{args}: exit {r.returncode}: {r.stderr.decode()}")
    return json.loads(r.stdout.decode("utf-8"))


def nearest_minute(instant):
    return math.floor(instant / 60.0 + 0.5) * 60


def iso_minute(local):
    offset = local.utcoffset()
    sign = "-" if offset < datetime.timedelta(0) else "+"
    minutes = abs(int(offset.total_seconds())) // 60
    return local.strftime("%Y-%m-%dT%H:%M") + f"{sign}{minutes // 60:02d}:{minutes % 60:02d}"


def check_place(where, zone_name, change, failures):
    zone = ZoneInfo(zone_name)
    label = f"{' '.join(where)} {change}"
    days = {}  # date -> the events listed under it, as every output that covers it gives them
    for start in (change - datetime.timedelta(days=2), change + datetime.timedelta(days=2)):
        document = run(["events", *where, "--date", start.isoformat(), "--format", "json"])
        for day in document["days"]:
            listed = [(e["kind"], e["time"], e["instant"]) for e in day["events"]]
            if day["date"] in days and days[day["date"]] != listed:
                failures.append(f"{label}: {day['date']} differs between two outputs")
            days[day["date"]] = listed
    events = []
    for date, listed in sorted(days.items()):
        for kind, shown, instant in listed:
            local = datetime.datetime.fromtimestamp(nearest_minute(instant), zone)
            if local.date().isoformat() != date:
                failures.append(f"{label}: {kind} {shown} listed on {date}, its clock says "
                                f"{local.date()}")
            if shown != iso_minute(local):
                failures.append(f"{label}: {kind} on {date} shows {shown}, the tz database "
                                f"{iso_minute(local)}")
            events.append((kind, instant, date, shown))
    for kind, (low, high) in SPACING.items():
        times = sorted(instant for k, instant, _, _ in events if k == kind)
        for a, b in zip(times, times[1:]):
            hours = (b - a) / 3600.0
            if not low <= hours <= high:
                failures.append(f"{label}: {kind}s {hours:.2f} h apart, at "
                                f"{datetime.datetime.fromtimestamp(a, zone)} and "
                                f"{datetime.datetime.fromtimestamp(b, zone)}")
    # times: the same minute for the first event of each kind of the clock-change day.
    day = run(["times", *where, "--date", change.isoformat(), "--format", "json"])["days"][0]
    for kind in SPACING:
        first = next((shown for k, _, date, shown in events
                      if k == kind and date == change.isoformat()), None)
        if day[kind] != first:
            failures.append(f"{label}: times gives {kind} {day[kind]}, events {first}")
    return sorted(events, key=lambda e: e[1])


def times_equal_events(failures):
    """`times` shows each Sun and Moon event at the minute `events` gives it, over 31 days at
    five places (a tide station among them): the same instant rounded once."""
    places = [p for p, _ in PLACES] + [["--place", "Florence"], ["--place", "Eufaula"]]
    compared = same = 0
    for where in places:
        days = run(["times", *where, "--date", "2027-03-01", "--days", "31", "--format",
                    "json"])["days"]
        listed = {}
        for n in range(1, 32, 4):
            document = run(["events", *where, "--date", f"2027-03-{n:02d}", "--format", "json"])
            for day in document["days"]:
                listed[day["date"]] = day["events"]
        for day in days:
            for kind in SPACING:
                first = next((e["time"] for e in listed[day["date"]] if e["kind"] == kind), None)
                compared += 1
                same += day[kind] == first
                if day[kind] != first:
                    failures.append(f"{' '.join(where)} {day['date']}: times {kind} "
                                    f"{day[kind]}, events {first}")
    print(f"times equals events for {same} of {compared} events over 31 days at "
          f"{len(places)} places")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as home:
        os.chdir(home)  # no profile of the caller's
        for where, zone in PLACES:
            for change in CHANGES:
                events = check_place(where, zone, change, failures)
                on_day = [e for e in events if e[2] == change.isoformat()]
                print(f"{' '.join(where)} {change}: " +
                      ", ".join(f"{k} {s}" for k, _, _, s in on_day))
        times_equal_events(failures)
    for f in failures:
        print("FAIL:", f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
