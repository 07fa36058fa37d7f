#!/usr/bin/env python3
"""The calendar files in the calendar programs people use.

A month of `times --format ics` at a tide station is imported into calcurse and khal, each in
a home of its own: the number of events and their times match the JSON of the same days, and
a tide turn is a point (its minute), not an hour. Importing the same file again: khal replaces
the events (same UIDs), calcurse adds them a second time, and calcurse's purge by the place's
name clears them for a clean import. A 366-day file passes python3-icalendar's parser with
every event whole and its UID unique.

usage: calendars_import_test.py VERUDA
Exit 77 (skipped) when calcurse, khal or icalendar is missing.
"""
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile

VERUDA = os.path.abspath(sys.argv[1])
PLACE = "Mobile, Mobile River"
ZONE = "America/Chicago"

try:
    import icalendar
except ImportError:
    icalendar = None

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def veruda(*args):
    env = {k: v for k, v in os.environ.items() if k not in ("VERUDA_YEAR", "VERUDA_TODAY")}
    r = subprocess.run([VERUDA, *args], capture_output=True, env=env, check=True, timeout=120)
    return r.stdout


def local(iso):
    """"2026-06-01T05:31-05:00" as the wall-clock "2026-06-01 05:31"."""
    return iso[:10] + " " + iso[11:16]


def expected_events(document):
    """(start, end, title start) of every event the file should hold, on the place's clock."""
    events = []
    for day in document["days"]:
        for p in day["majors"]:
            events.append((local(p["start"]), local(p["end"]), "Major period"))
        for p in day["minors"]:
            events.append((local(p["start"]), local(p["end"]), "Minor period"))
        for b in day["best"]:
            events.append((local(b["start"]), local(b["end"]), "Best time"))
        for t in day["tides"] or []:
            minute = datetime.datetime.fromisoformat(t["time"])
            events.append((local(t["time"]),
                           local((minute + datetime.timedelta(minutes=1)).isoformat()),
                           ("High" if t["kind"] == "high" else "Low") +
                           f" water {t['heightFt']:.2f} ft"))
        if day.get("phaseTime"):
            minute = datetime.datetime.fromisoformat(day["phaseTime"])
            events.append((local(day["phaseTime"]),
                           local((minute + datetime.timedelta(minutes=1)).isoformat()),
                           day["phase"].capitalize() + " moon"))
    return sorted(events)


def run(args, env, **kw):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=120, **kw)


def khal(home, ics):
    env = dict(os.environ, HOME=home, TZ=ZONE, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    os.makedirs(os.path.join(home, ".config", "khal"))
    os.makedirs(os.path.join(home, "cal"))
    with open(os.path.join(home, ".config", "khal", "config"), "w") as f:
        f.write("[calendars]\n[[fishing]]\npath = ~/cal\ntype = calendar\n"
                "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\n"
                "longdateformat = %Y-%m-%d\ndatetimeformat = %Y-%m-%d %H:%M\n"
                f"longdatetimeformat = %Y-%m-%d %H:%M\nlocal_timezone = {ZONE}\n"
                f"default_timezone = {ZONE}\n")

    def listed():
        r = run(["khal", "list", "--format", "{start}|{end}|{title}", "--day-format", "",
                 "2026-06-01", "2026-07-01"], env)
        expect(r.returncode == 0, f"khal list: {r.stderr}")
        rows = []
        for line in r.stdout.splitlines():
            if "|" in line:
                start, end, title = line.split("|", 2)
                if start[:7] == "2026-06":  # khal also lists the start of July 1
                    rows.append((start, end, title))
        return sorted(rows)

    for attempt in (1, 2):
        r = run(["khal", "import", "--batch", "-a", "fishing", ics], env)
        expect(r.returncode == 0, f"khal import {attempt}: {r.stderr}")
        if attempt == 1:
            first = listed()
    return first, listed(), len(os.listdir(os.path.join(home, "cal")))


def calcurse(home, ics):
    env = dict(os.environ, HOME=home, TZ=ZONE)
    data = os.path.join(home, "calcurse")
    os.makedirs(data)

    def listed():
        r = run(["calcurse", "-D", data, "--input-datefmt", "4", "--format-apt",
                 "%(start:%Y-%m-%d %H:%M)|%(end:%Y-%m-%d %H:%M)|%m\n", "-Q", "--from",
                 "2026-06-01", "--to", "2026-06-30"], env)
        expect(r.returncode == 0, f"calcurse -Q: {r.stderr}")
        return sorted(tuple(line.split("|", 2)) for line in r.stdout.splitlines() if "|" in line)

    r = run(["calcurse", "-D", data, "-i", ics], env)
    expect(r.returncode == 0 and "0 skipped" in r.stdout, f"calcurse -i: {r.stdout}{r.stderr}")
    first = listed()
    run(["calcurse", "-D", data, "-i", ics], env)
    twice = listed()
    # Purge the place's events (their titles end in its name), then import afresh.
    run(["calcurse", "-D", data, "-P", "--filter-pattern", f" {PLACE}$"], env)
    purged = listed()
    run(["calcurse", "-D", data, "-i", ics], env)
    return first, twice, purged, listed()


def compare(program, rows, want):
    # An event across midnight is listed under both days.
    got = sorted({(s, e, t.split(" ★")[0].replace(" " + PLACE, "")) for s, e, t in rows})
    expect(len(got) == len(want), f"{program}: {len(got)} events, the JSON has {len(want)}")
    extra, lacking = sorted(set(got) - set(want)), sorted(set(want) - set(got))
    expect(not extra and not lacking,
           f"{program}: {extra[:3]} not in the JSON, {lacking[:3]} not in the calendar")


def validate_year(ics_bytes, document):
    calendar = icalendar.Calendar.from_ical(ics_bytes)
    events = list(calendar.walk("VEVENT"))
    uids = set()
    for e in events:
        for prop in ("UID", "DTSTAMP", "DTSTART", "DTEND", "SUMMARY"):
            expect(prop in e, f"year: an event without {prop}: {e.get('SUMMARY')}")
        uids.add(str(e["UID"]))
        expect(e.decoded("DTEND") > e.decoded("DTSTART"),
               f"year: {e.get('SUMMARY')} does not last")
    want = expected_events(document)
    expect(len(events) == len(want), f"year: {len(events)} events, the JSON has {len(want)}")
    expect(len(uids) == len(events), f"year: {len(events) - len(uids)} UIDs repeated")
    return len(events)


def main():
    missing = [p for p in ("calcurse", "khal") if shutil.which(p) is None]
    if missing or icalendar is None:
        print("skipped: missing", " ".join(missing + ([] if icalendar else ["python3-icalendar"])))
        return 77
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        month = ["times", "--place", PLACE, "--date", "2026-06-01", "--days", "30"]
        ics = os.path.join(work, "june.ics")
        with open(ics, "wb") as f:
            f.write(veruda(*month, "--format", "ics"))
        want = expected_events(json.loads(veruda(*month, "--format", "json")))

        first, again, files = khal(os.path.join(work, "khal-home"), ics)
        compare("khal", first, want)
        expect(again == first, "khal: a second import changed the calendar")
        expect(files == len(want), f"khal: {files} event files after two imports")

        first, twice, purged, fresh = calcurse(os.path.join(work, "calcurse-home"), ics)
        compare("calcurse", first, want)
        expect(len(twice) == 2 * len(first), f"calcurse: {len(twice)} listed after two imports")
        expect(purged == [], f"calcurse: {len(purged)} events left by the purge")
        expect(fresh == first, "calcurse: the import after the purge differs from the first")

        year = ["times", "--place", PLACE, "--date", "2028-01-01", "--days", "366"]
        count = validate_year(veruda(*year, "--format", "ics"),
                              json.loads(veruda(*year, "--format", "json")))
        print(f"{len(want)} events of June in khal and calcurse; {count} events in 366 days")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
