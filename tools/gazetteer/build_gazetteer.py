#!/usr/bin/env python3
"""Builds data/gazetteer.tsv, the built-in place table, from the GNIS list of Alabama's
populated places (data/gazetteer/alabama-places.tsv) and of its incorporated cities and towns
(data/gazetteer/alabama-municipalities.tsv); see SOURCE.md there.

Run from the repository root:
    python3 tools/gazetteer/build_gazetteer.py            # write data/gazetteer.tsv
    python3 tools/gazetteer/build_gazetteer.py --check    # rebuild and compare, change nothing

The table has a fixed shape that the program's menus, stored profiles and tests rely on:
13 regions of consecutive counties, 239 areas of 10 to 23 places, 4,648 places. The source
list has more places than that, so the tool chooses among them by the rules below; the same
input always gives the same table. Every rule is checked on the result and the tool stops
with an error when the shape does not come out.

Rules, in the order they are applied:
 1. Places marked " (historical)" (no longer in existence) are left out.
 2. A name longer than 19 characters is abbreviated word by word, rightmost word first, with
    the abbreviations of ABBREVIATIONS ("Saint" -> "St.", "Mount" -> "Mt.", ...) until it
    fits; a name that still does not fit is left out. Names are never cut inside a word.
 3. Within a county a name is kept once: a town's populated place (rule 9) wins, else the
    lowest GNIS feature id.
 4. Coordinates are rounded to the nearest minute (half a minute rounds up); latitude north
    and longitude west are positive, stored as degrees x 100 + minutes.
 5. SUPPLEMENT adds the places the table carries that the source list lacks.
 6. Where an area name that the table fixes (first areas of REGIONS, LAST_AREA) would change,
    the few places that change it are left out: those before its first letter (after its
    last letter), and, when more places come before its last letter than one area holds,
    the highest feature ids among them.
 7. Areas per county: every county starts with one area (AREA_COUNT_PINS fix the counties
    whose fixed area names need a given count); the region's remaining areas go one at a
    time to the county with the most places per area, never below 10 places per area.
 8. Places per county: every area starts with 10 places; the remaining places of the state
    go one at a time to the county whose areas are emptiest (fewest places per area), up to
    23 per area and the county's supply, ties to the county listed first.
 9. Which places of a county are kept: the county's quota is shared among the initial
    letters in proportion to their supply, so the whole alphabet keeps its share; within a
    letter the places of KEEP and the towns come first, then the lowest GNIS feature ids
    (the longest-established names). Where a fixed area name (also CONTAINING_AREA) still
    cannot come out, single places other than those are exchanged for the next lowest ids
    elsewhere in the county.
    The towns are the populated places of the municipality list (its place_id). A
    municipality without one there gets the populated place of its name (compared without
    case, blanks and punctuation) in its own county, else the nearest such place within
    NEAR_TOWN_KM of the centre of its county's places; a former municipality
    ("(historical)") gets none. The places people know by name are thus always in the
    table; the few that a rule above forbids are reported with the reason.
10. A county's places, in byte order, are cut into its areas: sizes as even as possible,
    cuts between initial letters preferred, subject to the fixed area names. An area is
    named "County X-Y" from the initials of its first and last place.
"""

import argparse
import csv
import math
import os
import re
import sys
from decimal import ROUND_HALF_UP, Decimal

STATE = "Alabama"
TOTAL_PLACES = 4648
TOTAL_AREAS = 239
MIN_PER_AREA = 10
MAX_PER_AREA = 23
MAX_NAME = 19
TIME_ZONE = 6
NEAR_TOWN_KM = 50
STATE_BOX = (3000, 3500, 8400, 8900)  # latitude min/max, longitude min/max

# (region name, last county of the region, area count, first area name)
REGIONS = [
    ("Autauga - Butler", "Butler", 20, "Autauga A-N"),
    ("Calhoun - Choctaw", "Choctaw", 19, "Calhoun A-C"),
    ("Clarke - Coosa", "Coosa", 19, "Clarke A-C"),
    ("Covington - De Kalb", "De Kalb", 19, "Covington A-E"),
    ("Elmore - Greene", "Greene", 20, "Elmore A-G"),
    ("Hale - Jackson", "Jackson", 12, "Hale A-I"),
    ("Jefferson - Jefferson", "Jefferson", 22, "Jefferson A-B"),
    ("Lamar - Lowndes", "Lowndes", 20, "Lamar B-K"),
    ("Macon - Marshall", "Marshall", 18, "Macon A-G"),
    ("Mobile - Perry", "Perry", 19, "Mobile A-C"),
    ("Pickens - Shelby", "Shelby", 21, "Pickens A-E"),
    ("Sumter - Tuscaloosa", "Tuscaloosa", 16, "Sumter B-K"),
    ("Walker - Winston", "Winston", 14, "Walker A-C"),
]

# County names as the menus show them, and the key that orders the counties ("St. Clair"
# stands where "Saint Clair" would, so that "Pickens - Shelby" ends with Shelby).
COUNTY_NAMES = {"DeKalb": "De Kalb"}
COUNTY_ORDER = {"St. Clair": "Saint Clair"}

LAST_AREA = {"Butler": "Butler M-W"}
# (county, place) -> the name of the area that holds it
CONTAINING_AREA = {
    ("Autauga", "Alpha Springs"): "Autauga A-N",
    ("Autauga", "Prattville"): "Autauga O-W",
    ("Mobile", "Mobile"): "Mobile M-O",
}
AREA_COUNT_PINS = {"Autauga": 2, "Lamar": 2, "Sumter": 2}

# Places the table carries although the source list lacks them: (county, name, lat, lon).
SUPPLEMENT = [("Autauga", "Alpha Springs", 3338, 8625)]

# Places kept whatever their feature id: the rows the program's documentation and tests
# refer to.
KEEP = {
    ("Autauga", "Alpha Springs"),
    ("Autauga", "Prattville"),
    ("Autauga", "Mount Sinai"),
    ("Mobile", "Mobile"),
    ("Mobile", "North Mobile"),
    ("Jefferson", "Mobile Junction"),
}

# Rows whose values are checked on the result: (area, place, latitude, longitude).
TELLING_ROWS = [
    ("Autauga A-N", "Alpha Springs", 3338, 8625),
    ("Autauga O-W", "Prattville", 3228, 8628),
    ("Mobile M-O", "Mobile", 3042, 8803),
]
REGION0_LAST_AREA = "Butler M-W"

ABBREVIATIONS = {
    "Saint": "St.",
    "Mount": "Mt.",
    "Fort": "Ft.",
    "Mountain": "Mtn.",
    "Junction": "Jct.",
    "Heights": "Hts.",
    "Springs": "Spgs.",
    "Estates": "Ests.",
    "Crossroads": "Crossrds.",
    "Crossroad": "Crossrd.",
    "Crossing": "Xing",
    "Village": "Vlg.",
    "Gardens": "Gdns.",
    "Highlands": "Hlds.",
    "Station": "Sta.",
    "Subdivision": "Subd.",
    "Recreational": "Rec.",
    "Vehicle": "Veh.",
    "Brothers": "Bros.",
    "Valley": "Vly.",
    "Ridge": "Rdg.",
    "Creek": "Cr.",
    "Lake": "Lk.",
    "Lakefront": "Lakefrt.",
    "Residence": "Res.",
    "Branch": "Br.",
    "North": "N.",
    "South": "S.",
    "East": "E.",
    "West": "W.",
}

COASTAL_GROUP = "Alabama Gulf Coast"
COASTAL_STATIONS = [
    ("Mobile Point (Fort Morgan)", 3014, 8801, -139, 80),
    ("Fort Gaines,Mobile Bay entry", 3015, 8804, -150, 87),
    ("Bon Secour, Bon Secour River", 3018, 8744, -115, 107),
    ("Fowl River,Mobile Bay entry", 3026, 8807, -14, 100),
    ("Great Point Clear,Mobile Bay", 3029, 8756, -100, 93),
    ("Mobile, Mobile River", 3041, 8802, 0, 100),
    ("Lower Hall Landing,Tensaw R.", 3049, 8755, 241, 87),
]


class BuildError(Exception):
    pass


def fail(message):
    raise BuildError(message)


def abbreviate(name):
    """The name shortened to MAX_NAME characters by whole-word abbreviations, or None."""
    words = name.split(" ")
    for i in range(len(words) - 1, -1, -1):
        if len(" ".join(words)) <= MAX_NAME:
            break
        if words[i] in ABBREVIATIONS:
            words[i] = ABBREVIATIONS[words[i]]
    shortened = " ".join(words)
    return shortened if len(shortened) <= MAX_NAME else None


def to_minutes(text):
    """Decimal degrees (any sign) as degrees x 100 + minutes, rounded to the minute."""
    value = abs(Decimal(text))
    total = int((value * 60).quantize(Decimal(1), rounding=ROUND_HALF_UP))
    return total // 60 * 100 + total % 60


def initial(name):
    return name[0]


def area_name(county, places):
    return f"{COUNTY_NAMES.get(county, county)} {initial(places[0]['name'])}-{initial(places[-1]['name'])}"


def read_rows(path):
    with open(path, newline="", encoding="ascii") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def comparable(name):
    return re.sub(r"[^a-z]", "", name.lower())


def distance_km(lat1, lon1, lat2, lon2):
    x = math.radians(lon2 - lon1) * math.cos(math.radians((lat1 + lat2) / 2))
    y = math.radians(lat2 - lat1)
    return 6371.0 * math.hypot(x, y)


def read_towns(path, rows):
    """The populated places of the municipalities: feature id -> municipality label, and the
    municipalities: all labels, those the list gives a place, label -> why it has none."""
    living = [r for r in rows if not r["name"].endswith(" (historical)")]
    by_id = {r["source_id"]: r for r in rows}
    centre = {}
    for r in rows:
        c = centre.setdefault(r["county"], [0.0, 0.0, 0])
        c[0] += float(r["latitude"])
        c[1] += float(r["longitude"])
        c[2] += 1
    towns, labels, listed, missing = {}, [], set(), {}
    for m in read_rows(path):
        label = f"{m['name']} ({m['county']})"
        labels.append(label)
        ids = [i for i in m["place_id"].split(",") if i]
        if ids:
            listed.add(label)
        for i in ids:
            if i not in by_id:
                fail(f"municipality {label}: place {i} is not in the source list")
        ids = [i for i in ids if not by_id[i]["name"].endswith(" (historical)")]
        if not ids and m["name"].endswith(" (historical)"):
            missing[label] = "a former municipality, to which the list gives no populated place"
            continue
        if not ids:
            same = [r for r in living if comparable(r["name"]) == comparable(m["name"])]
            home = [r for r in same if r["county"] == m["county"]]
            if home:
                ids = [min(home, key=lambda r: int(r["source_id"]))["source_id"]]
            elif same and m["county"] in centre:
                lat, lon, n = centre[m["county"]]
                near = min(same, key=lambda r: distance_km(lat / n, lon / n, float(r["latitude"]),
                                                           float(r["longitude"])))
                km = distance_km(lat / n, lon / n, float(near["latitude"]), float(near["longitude"]))
                if km <= NEAR_TOWN_KM:
                    ids = [near["source_id"]]
                else:
                    missing[label] = (f"the nearest populated place of its name, in {near['county']}, "
                                      f"lies {km:.0f} km from its county's centre")
                    continue
            else:
                missing[label] = "no populated place of its name in the source list"
                continue
        for i in ids:
            towns[i] = label
    return towns, {"labels": labels, "listed": listed, "missing": missing}


def read_source(path, towns_path):
    """County -> list of candidate places (dicts with name, lat, lon, id, town), and the
    municipalities (see read_towns)."""
    rows = read_rows(path)
    towns, report = read_towns(towns_path, rows)
    missing = report["missing"]
    counties = {}
    for row in rows:
        raw = row["name"]
        town = towns.get(row["source_id"])
        if raw.endswith(" (historical)"):
            continue
        name = abbreviate(raw)
        if name is None:
            if town:
                missing[town] = f"its name {raw!r} does not fit {MAX_NAME} characters"
            continue
        place = {
            "name": name,
            "lat": to_minutes(row["latitude"]),
            "lon": to_minutes(row["longitude"]),
            "id": int(row["source_id"]),
            "town": town,
        }
        counties.setdefault(row["county"], []).append(place)
    for county, name, lat, lon in SUPPLEMENT:
        if county not in counties:
            fail(f"supplement county {county} not in the source")
        counties[county].append({"name": name, "lat": lat, "lon": lon, "id": 0, "town": None})
    # One place per name within a county: a town's place, else the lowest feature id.
    rank = lambda p: (p["town"] is None, p["id"])
    for county, places in counties.items():
        best = {}
        for p in places:
            if p["name"] not in best or rank(p) < rank(best[p["name"]]):
                best[p["name"]] = p
        for p in places:
            other = best[p["name"]]
            if p["town"] and other is not p and other["town"] != p["town"]:
                missing[p["town"]] = f"its name is also {other['town']}'s, in the same county"
        counties[county] = sorted(best.values(), key=lambda p: p["name"].encode())
    return counties, report


def protected(county, p):
    """Places that the choice keeps first: KEEP and the towns."""
    return (county, p["name"]) in KEEP or p["town"] is not None


def county_sort_key(county):
    return COUNTY_ORDER.get(county, COUNTY_NAMES.get(county, county)).encode()


def group_regions(counties):
    ordered = sorted(counties, key=county_sort_key)
    if len(ordered) != 67:
        fail(f"expected 67 counties, found {len(ordered)}")
    groups, start = [], 0
    for name, last, _, _ in REGIONS:
        shown = [COUNTY_NAMES.get(c, c) for c in ordered]
        if last not in shown[start:]:
            fail(f"region {name}: county {last} not found")
        end = shown.index(last, start) + 1
        groups.append(ordered[start:end])
        start = end
    if start != len(ordered):
        fail("counties left over after the last region")
    for (name, _, _, _), group in zip(REGIONS, groups):
        expected = name.split(" - ")
        shown = [COUNTY_NAMES.get(c, c) for c in group]
        if [shown[0], shown[-1]] != expected:
            fail(f"region {name} holds {shown[0]} .. {shown[-1]}")
    return groups


def leave_out_for_pins(groups, counties, towns):
    """Leaves out the places that would change a fixed first or last area name: those before
    its first letter (after its last), and the highest ids where more places than one area
    holds come before its last letter (after its first), towns last."""
    for (_, _, _, first_area), group in zip(REGIONS, groups):
        for i, county in enumerate(group):
            for kind, area, _ in pins_for(county, first_area if i == 0 else None):
                lo, hi = letters(area)
                places = counties[county]
                if kind == "first":
                    outside = lambda p: initial(p["name"]) < lo
                    within = lambda p: initial(p["name"]) < hi
                elif kind == "last":
                    outside = lambda p: initial(p["name"]) > hi
                    within = lambda p: initial(p["name"]) > lo
                else:
                    continue
                for p in places:
                    if outside(p) and p["town"]:
                        towns["missing"][p["town"]] = (
                            f"{p['name']!r} would come before the fixed area name {area!r}"
                            if kind == "first" else
                            f"{p['name']!r} would come after the fixed area name {area!r}")
                places = [p for p in places if not outside(p)]
                inside = sorted((p for p in places if within(p)),
                                key=lambda p: (p["town"] is None, p["id"]))
                drop = {p["name"] for p in inside[MAX_PER_AREA - 1:] if (county, p["name"]) not in KEEP}
                for p in inside:
                    if p["name"] in drop and p["town"]:
                        towns["missing"][p["town"]] = (
                            f"more towns than one area holds share the letters of {area!r}")
                counties[county] = [p for p in places if p["name"] not in drop]


def allocate_areas(groups, counties):
    areas = {}
    for (name, _, count, _), group in zip(REGIONS, groups):
        n = {c: AREA_COUNT_PINS.get(c, 1) for c in group}
        while sum(n.values()) < count:
            best = None
            for c in group:
                if c in AREA_COUNT_PINS or MIN_PER_AREA * (n[c] + 1) > len(counties[c]):
                    continue
                density = len(counties[c]) / n[c]
                if best is None or density > best[0]:
                    best = (density, c)
            if best is None:
                fail(f"region {name}: cannot place {count} areas")
            n[best[1]] += 1
        if sum(n.values()) != count:
            fail(f"region {name}: {sum(n.values())} areas instead of {count}")
        areas.update(n)
    return areas


def allocate_places(ordered, counties, areas):
    quota = {c: MIN_PER_AREA * areas[c] for c in ordered}
    for c in ordered:
        if quota[c] > len(counties[c]):
            fail(f"{c}: {len(counties[c])} places cannot fill {areas[c]} areas")
    total = sum(quota.values())
    while total < TOTAL_PLACES:
        best = None
        for c in ordered:
            if quota[c] >= min(len(counties[c]), MAX_PER_AREA * areas[c]):
                continue
            fill = (quota[c] + 1) / areas[c]
            if best is None or fill < best[0]:
                best = (fill, c)
        if best is None:
            fail("the counties cannot supply enough places")
        quota[best[1]] += 1
        total += 1
    return quota


def pins_for(county, first_area):
    """The area-name constraints of one county: (chunk selector, area name, place name)."""
    pins = []
    if first_area:
        pins.append(("first", first_area, None))
    if county in LAST_AREA:
        pins.append(("last", LAST_AREA[county], None))
    for (c, place), area in CONTAINING_AREA.items():
        if c == county:
            pins.append(("contains", area, place))
    return pins


def letters(area):
    span = area.rsplit(" ", 1)[1]
    return span[0], span[2]


def split(county, places, n, pins):
    """Cuts the sorted places into n areas (lists) or returns None when the pins forbid it."""
    count = len(places)
    mean = count / n
    index = {p["name"]: i for i, p in enumerate(places)}

    def allowed(k, s, e):
        chunk_name = area_name(county, places[s:e])
        for kind, area, place in pins:
            if kind == "first" and k == 0 and chunk_name != area:
                return False
            if kind == "last" and k == n - 1 and chunk_name != area:
                return False
            if kind == "contains" and s <= index[place] < e and chunk_name != area:
                return False
        return True

    inf = float("inf")
    # best[k][e]: cost of cutting places[:e] into k areas; back[k][e]: start of area k-1
    best = [[inf] * (count + 1) for _ in range(n + 1)]
    back = [[-1] * (count + 1) for _ in range(n + 1)]
    best[0][0] = 0.0
    for k in range(1, n + 1):
        for e in range(count + 1):
            for size in range(MIN_PER_AREA, MAX_PER_AREA + 1):
                s = e - size
                if s < 0 or best[k - 1][s] == inf or not allowed(k - 1, s, e):
                    continue
                cost = best[k - 1][s] + (size - mean) ** 2
                if s > 0 and initial(places[s - 1]["name"]) == initial(places[s]["name"]):
                    cost += 4.0  # a cut inside one initial letter
                if cost < best[k][e]:
                    best[k][e], back[k][e] = cost, s
    if best[n][count] == inf:
        return None
    chunks, e = [], count
    for k in range(n, 0, -1):
        s = back[k][e]
        chunks.append(places[s:e])
        e = s
    return chunks[::-1]


def choose(county, candidates, quota, towns):
    """The quota places kept, sorted by name. The places are shared out among the initial
    letters in proportion to each letter's supply (largest remainder, ties to the earlier
    letter), so every part of the alphabet keeps its share; within a letter the places of
    KEEP and the towns come first, then the lowest GNIS feature ids (the longest-established
    names)."""
    by_letter = {}
    for p in candidates:
        by_letter.setdefault(initial(p["name"]), []).append(p)
    letters_ = sorted(by_letter)
    total = len(candidates)
    share = {k: quota * len(by_letter[k]) // total for k in letters_}
    remainder = sorted(letters_, key=lambda k: (-(quota * len(by_letter[k]) % total), k))
    for k in remainder[: quota - sum(share.values())]:
        share[k] += 1
    kept = []
    for k in letters_:
        forced = sorted((p for p in by_letter[k] if protected(county, p)), key=lambda p: p["id"])
        rest = sorted((p for p in by_letter[k] if not protected(county, p)), key=lambda p: p["id"])
        kept += (forced + rest)[: max(share[k], len(forced))]
    # The protected places may have pushed a letter over its share: give the excess back from
    # the largest letters; towns only when nothing else is left.
    while len(kept) > quota:
        counts = {}
        for p in kept:
            if not protected(county, p):
                counts.setdefault(initial(p["name"]), []).append(p)
        if not counts:
            towns_kept = [p for p in kept if (county, p["name"]) not in KEEP]
            if not towns_kept:
                fail(f"{county}: KEEP holds more places than the county's {quota}")
            drop = max(towns_kept, key=lambda p: p["id"])
            towns["missing"][drop["town"]] = f"{county} has more towns than its {quota} places"
            kept.remove(drop)
            continue
        letter = max(sorted(counts), key=lambda k: len(counts[k]))
        kept.remove(max(counts[letter], key=lambda p: p["id"]))
    return sorted(kept, key=lambda p: p["name"].encode())


def repair(county, candidates, kept, pins, n):
    """Exchanges places so that the fixed area names can come out; None if impossible."""
    kept_names = {p["name"] for p in kept}

    def swap(drop_if, add_if):
        drops = [p for p in kept if drop_if(p) and not protected(county, p)]
        adds = [p for p in candidates if p["name"] not in kept_names and add_if(p)]
        if not drops or not adds:
            return False
        drop = max(drops, key=lambda p: p["id"])
        add = min(adds, key=lambda p: p["id"])
        kept.remove(drop)
        kept.append(add)
        kept.sort(key=lambda p: p["name"].encode())
        kept_names.discard(drop["name"])
        kept_names.add(add["name"])
        return True

    for _ in range(200):
        chunks = split(county, kept, n, pins)
        if chunks is not None:
            return chunks
        changed = False
        for kind, area, _ in pins:
            lo, hi = letters(area)
            if kind == "first":
                if initial(kept[0]["name"]) < lo:
                    changed = swap(lambda p: initial(p["name"]) < lo, lambda p: initial(p["name"]) >= lo)
                elif not any(initial(p["name"]) == hi for p in kept):
                    changed = swap(lambda p: initial(p["name"]) > hi, lambda p: initial(p["name"]) == hi)
                elif sum(1 for p in kept if lo <= initial(p["name"]) < hi) >= MAX_PER_AREA:
                    changed = swap(lambda p: lo <= initial(p["name"]) < hi,
                                   lambda p: initial(p["name"]) > hi)
                else:  # the areas after it are too full: move one place into it
                    changed = swap(lambda p: initial(p["name"]) > hi,
                                   lambda p: lo <= initial(p["name"]) <= hi)
            elif kind == "last":
                if initial(kept[-1]["name"]) > hi:
                    changed = swap(lambda p: initial(p["name"]) > hi, lambda p: initial(p["name"]) <= hi)
                elif not any(initial(p["name"]) == hi for p in kept):
                    changed = swap(lambda p: initial(p["name"]) < lo, lambda p: initial(p["name"]) == hi)
                elif sum(1 for p in kept if lo < initial(p["name"]) <= hi) >= MAX_PER_AREA:
                    changed = swap(lambda p: lo < initial(p["name"]) <= hi,
                                   lambda p: initial(p["name"]) < lo)
                else:  # the areas before it are too full: move one place into it
                    changed = swap(lambda p: initial(p["name"]) < lo,
                                   lambda p: lo <= initial(p["name"]) <= hi)
            if changed:
                break
        if not changed:
            # Areas cut exactly between two letters: move places from the fuller side.
            for kind, area, _ in pins:
                lo, hi = letters(area)
                inside = sum(1 for p in kept if lo <= initial(p["name"]) <= hi)
                if inside > MAX_PER_AREA:
                    changed = swap(lambda p: lo <= initial(p["name"]) <= hi,
                                   lambda p: not lo <= initial(p["name"]) <= hi)
                    if changed:
                        break
        if not changed:
            return None
    return None


def build(source, towns_path):
    """The regions of the table, and the municipalities' report (see town_report)."""
    counties, towns = read_source(source, towns_path)
    groups = group_regions(counties)
    leave_out_for_pins(groups, counties, towns)
    areas = allocate_areas(groups, counties)
    ordered = [c for g in groups for c in g]
    quota = allocate_places(ordered, counties, areas)
    regions = []
    for (name, _, _, first_area), group in zip(REGIONS, groups):
        region_areas = []
        for i, county in enumerate(group):
            pins = pins_for(county, first_area if i == 0 else None)
            kept = choose(county, counties[county], quota[county], towns)
            for kind, area, place in pins:
                if kind == "contains" and place not in {p["name"] for p in kept}:
                    fail(f"{county}: {place} (fixed in {area}) is missing from the source list")
            chunks = repair(county, counties[county], kept, pins, areas[county])
            if chunks is None:
                fail(f"{county}: the fixed area names {[a for _, a, _ in pins]} cannot be met")
            for chunk in chunks:
                region_areas.append((area_name(county, chunk), chunk))
        regions.append((name, region_areas))
    return regions, town_report(regions, towns)


def town_report(regions, towns):
    """The lines that tell which municipalities the table keeps: one for each that it does not
    keep, with the reason, then the totals."""
    kept = {p["town"] for _, areas in regions for _, places in areas for p in places if p["town"]}
    lines = [f"not kept: {label}: {towns['missing'].get(label, 'not chosen')}"
             for label in towns["labels"] if label not in kept]
    listed = towns["listed"]
    others = len(towns["labels"]) - len(listed)
    lines.append(f"municipalities kept: {len(kept & listed)} of the {len(listed)} with a populated place "
                 f"in the list, {len(kept - listed)} of the {others} without one (found by name)")
    return lines


def write_table(regions, path):
    lines = [
        "# Built-in gazetteer, generated by tools/gazetteer/build_gazetteer.py from",
        "# data/gazetteer/alabama-places.tsv and alabama-municipalities.tsv (USGS GNIS, public",
        "# domain). Do not edit by hand.",
        "# Records: state NAME | region NAME | area NAME TIME_ZONE | place NAME LAT LON |",
        "# coastal NAME TIME_ZONE | station NAME LAT LON TIME_DIFFERENCE HEIGHT_RATIO",
        "# Coordinates are degrees x 100 + minutes, latitude north and longitude west.",
        f"state\t{STATE}",
    ]
    for name, region_areas in regions:
        lines.append(f"region\t{name}")
        for area, places in region_areas:
            lines.append(f"area\t{area}\t{TIME_ZONE}")
            for p in places:
                lines.append(f"place\t{p['name']}\t{p['lat']}\t{p['lon']}")
    lines.append(f"coastal\t{COASTAL_GROUP}\t{TIME_ZONE}")
    for name, lat, lon, diff, ratio in COASTAL_STATIONS:
        lines.append(f"station\t{name}\t{lat}\t{lon}\t{diff}\t{ratio}")
    text = "\n".join(lines) + "\n"
    if path is None:
        return text
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    return text


def parse_table(text):
    """The table file back as (state, regions, coastal groups), for the checks."""
    state, regions, coastal = None, [], []
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("#"):
            continue
        fields = line.split("\t")
        kind = fields[0]
        try:
            if kind == "state":
                state = fields[1]
            elif kind == "region":
                regions.append((fields[1], []))
            elif kind == "area":
                regions[-1][1].append((fields[1], int(fields[2]), []))
            elif kind == "place":
                regions[-1][1][-1][2].append((fields[1], int(fields[2]), int(fields[3])))
            elif kind == "coastal":
                coastal.append((fields[1], int(fields[2]), []))
            elif kind == "station":
                coastal[-1][2].append((fields[1], *map(int, fields[2:6])))
            else:
                fail(f"line {number}: unknown record {kind!r}")
        except (IndexError, ValueError):
            fail(f"line {number}: malformed {kind} record")
    return state, regions, coastal


def in_state_box(lat, lon):
    return STATE_BOX[0] <= lat <= STATE_BOX[1] and STATE_BOX[2] <= lon <= STATE_BOX[3]


def check(text):
    """Every property of the table's shape; raises BuildError on the first one that fails."""
    state, regions, coastal = parse_table(text)
    if state != STATE:
        fail(f"state is {state!r}")
    if len(regions) != len(REGIONS):
        fail(f"{len(regions)} regions instead of {len(REGIONS)}")
    places_total = areas_total = 0
    found = {}
    counties = []
    for (name, areas), (want_name, _, want_count, want_first) in zip(regions, REGIONS):
        if name != want_name:
            fail(f"region {name!r} instead of {want_name!r}")
        if len(areas) != want_count:
            fail(f"region {name}: {len(areas)} areas instead of {want_count}")
        if areas[0][0] != want_first:
            fail(f"region {name}: first area {areas[0][0]!r} instead of {want_first!r}")
        first_county, last_county = name.split(" - ")
        if not areas[0][0].startswith(first_county + " ") or not areas[-1][0].startswith(last_county + " "):
            fail(f"region {name}: its areas run from {areas[0][0]} to {areas[-1][0]}")
        if len(areas) > 22:
            fail(f"region {name}: more than 22 areas")
        for area, zone, places in areas:
            areas_total += 1
            county = area.rsplit(" ", 1)[0]
            if not counties or counties[-1] != county:
                if county in counties:
                    fail(f"county {county} is split over two runs of areas")
                counties.append(county)
            if zone != TIME_ZONE:
                fail(f"{area}: time zone {zone}")
            if not MIN_PER_AREA <= len(places) <= MAX_PER_AREA:
                fail(f"{area}: {len(places)} places")
            names = [p[0] for p in places]
            if names != sorted(names, key=str.encode):
                fail(f"{area}: places not in byte order")
            if len(set(names)) != len(names):
                fail(f"{area}: a name occurs twice")
            if area != f"{county} {names[0][0]}-{names[-1][0]}":
                fail(f"{area}: name does not match its places {names[0]} .. {names[-1]}")
            for pname, lat, lon in places:
                if not 1 <= len(pname) <= MAX_NAME or pname != pname.strip():
                    fail(f"{area}: bad name {pname!r}")
                if lat % 100 > 59 or lon % 100 > 59:
                    fail(f"{area}/{pname}: minutes out of range")
                if not in_state_box(lat, lon):
                    fail(f"{area}/{pname}: {lat} {lon} outside the state box")
                found.setdefault((area, pname), (lat, lon))
                places_total += 1
    if areas_total != TOTAL_AREAS:
        fail(f"{areas_total} areas instead of {TOTAL_AREAS}")
    if places_total != TOTAL_PLACES:
        fail(f"{places_total} places instead of {TOTAL_PLACES}")
    if len(counties) != 67:
        fail(f"{len(counties)} counties instead of 67")
    for area, place, lat, lon in TELLING_ROWS:
        if found.get((area, place)) != (lat, lon):
            fail(f"telling row {place} {lat} {lon} in {area}: found {found.get((area, place))}")
    if regions[0][1][-1][0] != REGION0_LAST_AREA:
        fail(f"last area of region 0 is {regions[0][1][-1][0]!r}")
    if len(coastal) != 1 or coastal[0][0] != COASTAL_GROUP or coastal[0][1] != TIME_ZONE:
        fail("the coastal group is not as expected")
    if [tuple(s) for s in coastal[0][2]] != COASTAL_STATIONS:
        fail("the coastal stations are not as expected")
    for name, lat, lon, _, _ in COASTAL_STATIONS:
        if len(name) > 28 or not in_state_box(lat, lon):
            fail(f"station {name}: bad name or position")
    return places_total, areas_total


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", default=os.path.join(root, "data", "gazetteer", "alabama-places.tsv"))
    parser.add_argument("--municipalities",
                        default=os.path.join(root, "data", "gazetteer", "alabama-municipalities.tsv"))
    parser.add_argument("--output", default=os.path.join(root, "data", "gazetteer.tsv"))
    parser.add_argument("--check", action="store_true",
                        help="rebuild, check and compare with the existing output; write nothing")
    args = parser.parse_args()
    try:
        regions, report = build(args.source, args.municipalities)
        text = write_table(regions, None)
        places, areas = check(text)
        print("\n".join(report))
        if args.check:
            with open(args.output, encoding="ascii") as f:
                existing = f.read()
            check(existing)
            if existing != text:
                fail(f"{args.output} differs from a fresh build")
            print(f"{args.output}: up to date, {places} places in {areas} areas")
        else:
            with open(args.output, "w", encoding="ascii", newline="\n") as f:
                f.write(text)
            print(f"wrote {args.output}: {places} places in {areas} areas")
    except BuildError as error:
        print(f"gazetteer: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
