#!/usr/bin/env python3
"""Every CSV output, read back by Python's csv module, holds rows of the header's length
that say what the JSON of the same command says.

A CSV column is a JSON key of the row; a nested object's keys follow its name
(shootingLight.start is shootingLightStart); a list's items are joined by ";" and the values
of an item that is an object by "/", in the JSON's order; null and an empty list are an
empty field.

usage: csv_matches_json_test.py VERUDA
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

VERUDA = os.path.abspath(sys.argv[1])

# Each command once with --format csv and once with --format json; the clock changes on
# 2026-03-08 and 2026-11-01, whose zone fields hold a comma.
COMMANDS = [
    ["events", "--place", "Prattville", "--date", "2026-03-08"],
    ["events", "--lat", "3228", "--lon", "8628", "--tz", "6", "--date", "1994-06-21"],
    ["times", "--place", "Mobile, Mobile River", "--date", "2026-03-07", "--days", "3"],
    ["times", "--place", "Prattville", "--date", "2026-10-31", "--days", "2"],
    ["month", "--place", "Prattville", "--month", "2026-11"],
    ["tide", "--place", "Mobile, Mobile River", "--date", "2026-03-08"],
    ["tide", "--place", "Mobile, Mobile River", "--date", "2026-11-01", "--extremes",
     "--days", "3"],
    ["places"],
    ["places", "--search", "Mobile"],
]

# The JSON member that holds the rows of each command's CSV.
ROWS = ("days", "steps", "extremes", "places")


def run(args):
    env = {k: v for k, v in os.environ.items() if k not in ("VERUDA_YEAR", "VERUDA_TODAY")}
    r = subprocess.run([VERUDA] + args, capture_output=True, env=env, timeout=120)
    if r.returncode != 0:
        raise AssertionError(f"{args}: exit {r.returncode}: {r.stderr.decode()}")
    return r.stdout.decode("utf-8")


def flatten(row, prefix=""):
    """The row's keys as CSV columns and their JSON values."""
    out = {}
    for key, value in row.items():
        name = prefix + (key[0].upper() + key[1:] if prefix else key)
        if isinstance(value, dict):
            out.update(flatten(value, name))
        else:
            out[name] = value
    return out


def same_scalar(text, value):
    if value is None:
        return text == ""
    if isinstance(value, bool):
        return text == ("true" if value else "false")
    if isinstance(value, (int, float)):
        try:
            return float(text) == float(value)
        except ValueError:
            return False
    return text == value


def same(text, value):
    if isinstance(value, list):
        items = text.split(";") if text else []
        if len(items) != len(value):
            return False
        for item, v in zip(items, value):
            if isinstance(v, dict):
                parts = item.split("/")
                values = list(v.values())
                if len(parts) != len(values) or not all(map(same_scalar, parts, values)):
                    return False
            elif not same_scalar(item, v):
                return False
        return True
    return same_scalar(text, value)


def check(args):
    text = run(args + ["--format", "csv"])
    document = json.loads(run(args + ["--format", "json"]))
    table = list(csv.reader(io.StringIO(text, newline="")))
    header, rows = table[0], table[1:]
    failures = []
    for n, row in enumerate(rows):
        if len(row) != len(header):
            failures.append(f"row {n + 1} has {len(row)} fields, the header {len(header)}")
    member = next(k for k in ROWS if k in document)
    expected = [flatten(r) for r in document[member]]
    if len(expected) != len(rows):
        failures.append(f"{len(rows)} CSV rows, {len(expected)} in JSON {member}")
    for n, (row, want) in enumerate(zip(rows, expected)):
        if set(header) != set(want):
            failures.append(f"row {n + 1}: columns {sorted(set(header) ^ set(want))} "
                            "are in only one of CSV and JSON")
            continue
        for column, field in zip(header, row):
            if not same(field, want[column]):
                failures.append(f"row {n + 1} {column}: CSV {field!r}, JSON {want[column]!r}")
    return failures


def ddmm_agrees():
    """The places list's DDMM (text) and its decimal degrees (JSON) agree to 0.01 degree."""
    rows = [line.split("\t") for line in run(["places"]).splitlines()[1:]]
    places = json.loads(run(["places", "--format", "json"]))["places"]
    failures = []
    for row, place in zip(rows, places):
        for text, degrees, sign in ((row[6], place["latitude"], 1), (row[7], place["longitude"], -1)):
            ddmm = int(text)
            want = sign * (1 if ddmm >= 0 else -1) * (abs(ddmm) // 100 + abs(ddmm) % 100 / 60)
            if abs(want - degrees) > 0.01:
                failures.append(f"{row[5]}: {text} is {want:.4f}, JSON {degrees}")
    if len(rows) != len(places):
        failures.append(f"{len(rows)} places in text, {len(places)} in JSON")
    return failures


def main():
    bad = 0
    with tempfile.TemporaryDirectory() as home:
        os.chdir(home)  # no profile of the caller's
        for args in COMMANDS:
            failures = check(args)
            for f in failures[:10]:
                print(f"{' '.join(args)}: {f}")
            bad += bool(failures)
        coordinates = ddmm_agrees()
        for f in coordinates[:10]:
            print(f"places: {f}")
        bad += bool(coordinates)
    print(f"{len(COMMANDS) - bad} of {len(COMMANDS)} commands agree")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
