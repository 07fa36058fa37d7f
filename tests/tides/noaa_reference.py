#!/usr/bin/env python3
"""Independent high and low waters of the harmonic stations, for the accuracy test.

    noaa_reference.py STATIONS.tsv ARGUMENTS.tsv FIRST-YEAR LAST-YEAR

For every harmonic station of the table and every year asked for, the height is summed on a
one-minute grid from 0h UTC of 1 January, with the node factors and equilibrium arguments of
that year as the TCD file tabulates them (ARGUMENTS.tsv, written by the station extractor):
    h(t) = mean level + sum of f x amplitude x cos(speed x t + (V0 + u) - epoch).
A turn is a grid minute higher (lower) than both neighbours, refined by the parabola through
the three. It shares no code with the program. Prints one line a turn:
    station id, seconds since 1970 UTC, H or L, feet
"""
import calendar
import sys

import numpy as np


def read_stations(path):
    speeds, stations = {}, []
    for line in open(path, encoding="ascii"):
        cells = line.rstrip("\n").split("\t")
        if cells[0] == "C":
            speeds[cells[1]] = float(cells[2])
        elif cells[0] == "H":
            terms = cells[9].split(" ")
            constants = [(terms[k], float(terms[k + 1]), float(terms[k + 2]))
                         for k in range(0, len(terms), 3)]
            scale = 1 / 0.3048 if cells[7] == "meters" else 1.0
            stations.append((cells[1], float(cells[8]) * scale, constants, scale))
    return speeds, stations


def read_arguments(path):
    table = {}
    for line in open(path, encoding="ascii"):
        if line.startswith("#"):
            continue
        year, name, f, v = line.split("\t")
        table[(int(year), name)] = (float(f), float(v))
    return table


def turns(station, speeds, arguments, year):
    ident, mean, constants, scale = station
    start = calendar.timegm((year, 1, 1, 0, 0, 0))
    minutes = (calendar.timegm((year + 1, 1, 1, 0, 0, 0)) - start) // 60
    hours = np.arange(minutes + 1, dtype=np.float64) / 60.0
    h = np.full(hours.shape, mean)
    for name, amplitude, epoch in constants:
        f, v = arguments[(year, name)]
        h += f * amplitude * scale * np.cos(np.radians(speeds[name] * hours + v - epoch))
    mid, before, after = h[1:-1], h[:-2], h[2:]
    for kind, index in (("H", np.nonzero((mid > before) & (mid >= after))[0]),
                        ("L", np.nonzero((mid < before) & (mid <= after))[0])):
        for i in index:
            a, b, c = before[i], mid[i], after[i]
            curvature = a - 2 * b + c
            offset = 0.5 * (a - c) / curvature if curvature != 0 else 0.0
            yield (ident, start + (i + 1 + offset) * 60.0, kind, b - 0.25 * (a - c) * offset)


def main():
    speeds, stations = read_stations(sys.argv[1])
    arguments = read_arguments(sys.argv[2])
    first, last = int(sys.argv[3]), int(sys.argv[4])
    out = []
    for station in stations:
        for year in range(first, last + 1):
            out.extend(turns(station, speeds, arguments, year))
    sys.stdout.write("".join("%s\t%.1f\t%s\t%.5f\n" % t for t in out))


if __name__ == "__main__":
    main()
