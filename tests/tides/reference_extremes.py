#!/usr/bin/env python3
"""Reference high and low waters for the 2026 extremes test (tide_year_test.cpp).

An independent harmonic prediction with the same station constants as the program, in
double precision, sharing no code with it:
  - the equilibrium argument V + u and the node factor f of every constituent are computed
    at each instant from that instant's mean longitudes of Moon, Sun, lunar perigee, node
    and solar perigee (the program instead takes V0 at the start of the year, adds its stored
    speed times the hours, and holds f and u at their mid-year values);
  - the height is mean level + sum of amplitude x f x cos(V + u - epoch), no cosine table;
  - the time scale is the one of the program's tabulated 1994 arguments: the chart's hour
    count from 0:00 of 1 January is read as hours after 0h UT of 1 January;
  - extremes are found on a one-minute grid and refined by a parabola through the three
    samples around each one.
Run it to print the table that the test holds.
"""
import datetime
import math

RAD = math.pi / 180
# Mobile River reference station: amplitudes (0.001 ft) and epochs (0.1 degree), mean level
# 0.8 ft, in the constituent order of the station records.
AMP = [76, 45, 0, 539, 12, 492, 0, 20, 0, 0, 0, 0, 0, 0, 45, 0, 81, 41, 38,
       0, 187, 236, 0, 0, 19, 101, 0, 0, 34, 140, 0, 0, 0, 21, 37, 0, 0]
EPOCH = [505, 789, 0, 3473, 2247, 3398, 0, 6, 0, 0, 0, 0, 0, 0, 3243, 0, 899, 114, 3511,
         0, 536, 1504, 0, 0, 3365, 3346, 0, 0, 3391, 3475, 0, 0, 0, 3390, 518, 0, 0]
MEAN_LEVEL = 0.8


def longitudes(days):  # days from 1899 December 31, 12h UT; Schureman's polynomials
    t = days / 36525.0
    s = 270.437422 + 481267.892 * t + 0.002525 * t * t + 0.0000018889 * t ** 3
    h = 279.696678 + 36000.768925 * t + 0.0003025 * t * t
    p = 334.328019 + 4069.032206 * t - 0.010344 * t * t - 0.0000125 * t ** 3
    n = 259.182533 - 1934.142397 * t + 0.002106 * t * t + 0.0000022 * t ** 3
    p1 = 281.220833 + 1.719175 * t + 0.000453 * t * t + 0.0000033 * t ** 3
    return s, h, p, n, p1


def orbit(n_deg):
    i, w, n = 5.145 * RAD, 23.452 * RAD, n_deg * RAD
    big_i = math.acos(math.cos(i) * math.cos(w) - math.sin(i) * math.sin(w) * math.cos(n))
    # Right ascension nu of the lunar intersection by the sine rule; its longitude xi along
    # the orbit from vectors (not Napier's analogies, which the program uses).
    nu = math.asin(math.sin(i) * math.sin(n) / math.sin(big_i))
    xi = solve_xi(n, i, w, big_i)
    s2i = math.sin(2 * big_i)
    nup = math.atan2(s2i * math.sin(nu), s2i * math.cos(nu) + 0.3347)
    si2 = math.sin(big_i) ** 2
    nupp2 = math.atan2(si2 * math.sin(2 * nu), si2 * math.cos(2 * nu) + 0.0727)
    return big_i, xi / RAD, nu / RAD, nup / RAD, nupp2 / RAD


def solve_xi(n, i, w, big_i):
    # Unit vectors with the vernal point as x. The Moon's orbit is the ecliptic plane tilted
    # by i about the line of nodes at longitude N; xi is N plus the arc along the orbit from
    # the node to the orbit's ascending intersection with the equator.
    def rot_x(v, a):
        x, y, z = v
        return (x, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a))
    # Orbit normal in ecliptic coordinates, then in equatorial coordinates.
    normal_ecl = (math.sin(i) * math.sin(n), -math.sin(i) * math.cos(n), math.cos(i))
    normal_eq = rot_x(normal_ecl, w)
    # Intersection of the orbit with the equator (ascending point): z x normal.
    ix, iy = -normal_eq[1], normal_eq[0]
    norm = math.hypot(ix, iy)
    inter = (ix / norm, iy / norm, 0.0)
    node_eq = rot_x((math.cos(n), math.sin(n), 0.0), w)
    cos_arc = sum(a * b for a, b in zip(node_eq, inter))
    cross = (node_eq[1] * inter[2] - node_eq[2] * inter[1],
             node_eq[2] * inter[0] - node_eq[0] * inter[2],
             node_eq[0] * inter[1] - node_eq[1] * inter[0])
    sin_arc = sum(a * b for a, b in zip(cross, normal_eq))
    arc = math.atan2(sin_arc, cos_arc)  # from the node forward along the orbit
    return n + arc


def terms(days):
    s, h, p, n, p1 = longitudes(days)
    hours = (days + 0.5) % 1.0 * 24.0
    T = 180.0 + 15.0 * hours
    big_i, xi, nu, nup, nupp2 = orbit(n % 360)
    I = big_i
    ch = math.cos(I / 2)
    fM2 = ch ** 4 / 0.9154
    fO1 = math.sin(I) * ch ** 2 / 0.3800
    fK1 = math.sqrt(0.8965 * math.sin(2 * I) ** 2 + 0.6001 * math.sin(2 * I) * math.cos(nu * RAD) + 0.1006)
    fK2 = math.sqrt(19.0444 * math.sin(I) ** 4 + 2.7702 * math.sin(I) ** 2 * math.cos(2 * nu * RAD) + 0.0981)
    fOO1 = math.sin(I) * math.sin(I / 2) ** 2 / 0.01640
    fJ1 = math.sin(2 * I) / 0.7214
    P = (p - xi) * RAD
    c = math.cos(I)
    # M1 as the US tables have it.
    invQa = math.sqrt(2.310 + 1.435 * math.cos(2 * P))
    Q = math.atan2(0.483 * math.sin(P), math.cos(P)) / RAD
    uM2 = 2 * xi - 2 * nu
    uO1 = 2 * xi - nu
    # Only the constituents with an amplitude at the station: index -> (V + u, f).
    return {
        0: (2 * T - 2 * s + 2 * h + uM2, fM2),                   # M2
        1: (2 * T, 1.0),                                         # S2
        3: (T + h - 90 - nup, fK1),                              # K1
        4: (4 * T - 4 * s + 4 * h + 2 * uM2, fM2 ** 2),          # M4
        5: (T - 2 * s + h + 90 + uO1, fO1),                      # O1
        7: (3 * T - 2 * s + 3 * h - 90 + uM2 - nup, fM2 * fK1),  # MK3
        14: (T + 2 * s + h - 90 - 2 * xi - nu, fOO1),            # OO1
        16: (T, 1.0),                                            # S1
        17: (T - s + h - 90 + xi - nu + Q, fO1 * invQa),         # M1
        18: (T + s + h - p - 90 - nu, fJ1),                      # J1
        20: (2 * h, 1.0),                                        # SSA
        21: (h, 1.0),                                            # SA
        24: (T - 3 * s + 3 * h - p + 90 + uO1, fO1),             # RHO
        25: (T - 3 * s + h + p + 90 + uO1, fO1),                 # Q1
        28: (T - 4 * s + h + 2 * p + 90 + uO1, fO1),             # 2Q1
        29: (T - h + 90, 1.0),                                   # P1
        33: (3 * T - 4 * s + 3 * h + 90 + 2 * uM2 + nup, fM2 ** 2 * fK1),  # 2MK3
        34: (2 * T + 2 * h - nupp2, fK2),                        # K2
    }


def height(days):
    total = MEAN_LEVEL
    for j, (arg, f) in terms(days).items():
        total += AMP[j] / 1000.0 * f * math.cos((arg - EPOCH[j] / 10.0) * RAD)
    return total


def main():
    year, month, day = 2026, 6, 21
    new_year = (datetime.date(year, 1, 1) - datetime.date(1899, 12, 31)).days - 0.5
    forecast = (datetime.date(year, month, day) - datetime.date(year, 1, 1)).days
    t0 = forecast * 24 - 8  # chart start in the chart's hours, time difference 0
    minutes = 638 * 6
    samples = [height(new_year + (t0 + m / 60.0) / 24.0) for m in range(minutes + 1)]
    for m in range(1, minutes):
        a, b, c = samples[m - 1], samples[m], samples[m + 1]
        if (b > a and b > c) or (b < a and b < c):
            shift = 0.5 * (a - c) / (a - 2 * b + c)
            kind = "high" if b > a else "low"
            print(f"        {{{(m + shift) / 60.0:.3f}, {'true' if kind == 'high' else 'false'}}},"
                  f"  // {kind}, {b:.3f} ft")


if __name__ == "__main__":
    main()
