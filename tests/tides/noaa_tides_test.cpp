// The NOAA stations' predictions: against an independent one-minute prediction of the same
// constants with the TCD file's yearly arguments, against the TCD file's yearly tables and
// its own station data (when the packages are present), and the subordinate stations' offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/civil_calendar.h"
#include "tides/node_factors.h"
#include "tides/station_tide.h"

namespace veruda::tides {
namespace {

std::string SourceDir() {
    const char* dir = std::getenv("VERUDA_SOURCE_DIR");
    return dir ? dir : ".";
}

// Standard output of a command; empty with a failure when it does not succeed.
std::string Capture(const std::string& command) {
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double YearStart(int year) {
    return platform::DaysFromCivil(year, 0, 1) * 86400.0;
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * (v.size() - 1))];
}

struct Turn {
    double time;
    bool high;
    double feet;
};

// For 2026-2028, every harmonic station: each turn of the reference matched with the
// program's nearest turn of the same kind.
TEST(NoaaTides, HarmonicStationsAgreeWithAnIndependentMinuteSeries) {
#ifndef VERUDA_PYTHON
    GTEST_SKIP() << "no python3 with numpy was found when the tests were configured";
#else
    const std::string dir = SourceDir();
    const std::string out =
        Capture(std::string(VERUDA_PYTHON) + " " + dir + "/tests/tides/noaa_reference.py " + dir +
                "/data/tide_stations.tsv " + dir + "/tests/tides/data/tcd_arguments.tsv 2026 2028");
    std::map<std::string, std::vector<Turn> > reference;
    std::istringstream lines(out);
    std::string id, kind;
    double time, feet;
    while (lines >> id >> time >> kind >> feet) reference[id].push_back({time, kind == "H", feet});

    int harmonic = 0;
    std::printf("station   turns  median min  p95 min  max min  max ft\n");
    for (const NoaaStation& station : StationTable()) {
        if (station.Subordinate()) continue;
        ++harmonic;
        std::vector<Turn>& ref = reference[std::string(station.id)];
        ASSERT_GT(ref.size(), 1000u) << station.id;
        std::sort(ref.begin(), ref.end(),
                  [](const Turn& a, const Turn& b) { return a.time < b.time; });
        StationTide tide(station);
        const std::vector<TideTurn> found = tide.Turns(YearStart(2026), YearStart(2029));
        std::vector<double> minutes;
        double worstFeet = 0;
        std::size_t vanished = 0;
        for (std::size_t i = 0; i < ref.size(); ++i) {
            const Turn& r = ref[i];
            auto at = std::lower_bound(found.begin(), found.end(), r.time,
                                       [](const TideTurn& t, double x) { return t.time < x; });
            double best = 1e9, feetGap = 0;
            for (auto it = at == found.begin() ? at : at - 1;
                 it != found.end() && it->time < r.time + 7200; ++it) {
                if (it->high != r.high) continue;
                if (std::fabs(it->time - r.time) < best) {
                    best = std::fabs(it->time - r.time);
                    feetGap = std::fabs(it->feet - r.feet);
                }
            }
            // Where the rate only just touches zero, a pair of turns a ten-thousandth of a
            // foot deep comes or goes with the arguments' last decimal (the program computes
            // them, the reference reads the file's rounded ones): such a pair may be missing.
            const bool shallow =
                (i > 0 && std::fabs(r.feet - ref[i - 1].feet) < 0.001) ||
                (i + 1 < ref.size() && std::fabs(ref[i + 1].feet - r.feet) < 0.001);
            if (shallow && best > 600) {
                ++vanished;
                continue;
            }
            minutes.push_back(best / 60.0);
            worstFeet = std::max(worstFeet, feetGap);
        }
        EXPECT_LE(vanished, ref.size() / 200) << station.id;
        // A turn the minute series cannot see is a wiggle within a minute or two: small.
        const std::size_t seen = ref.size() - vanished;
        const std::size_t extra = found.size() > seen ? found.size() - seen : 0;
        std::size_t small = 0;
        for (const TideTurn& t : found) small += t.small;
        EXPECT_LE(extra, small) << station.id;

        const double median = Percentile(minutes, 0.5), p95 = Percentile(minutes, 0.95);
        const double worst = *std::max_element(minutes.begin(), minutes.end());
        std::printf("%-8s  %5zu  %10.2f  %7.2f  %7.1f  %6.4f  %s\n",
                    std::string(station.id).c_str(), seen, median, p95, worst, worstFeet,
                    std::string(station.name).c_str());
        EXPECT_LE(median, 0.5) << station.id;
        EXPECT_LE(p95, 2.0) << station.id;
        EXPECT_LE(worstFeet, 0.01) << station.id;
    }
    EXPECT_GT(harmonic, 50);
#endif
}

// Each turn of a subordinate station is a turn of its reference, moved by the station's
// offsets for its kind (to the minute) and scaled by its ratio and offset.
TEST(NoaaTides, SubordinateStationsAreTheReferenceTurnsWithTheirOffsets) {
    int checked = 0;
    for (const NoaaStation& station : StationTable()) {
        if (!station.Subordinate()) continue;
        const NoaaStation& reference = ReferenceOf(station);
        ASSERT_NE(&reference, &station) << station.id;
        const double from = YearStart(2027), to = YearStart(2028);
        HarmonicTide ref(reference);
        std::vector<TideTurn> refTurns = ref.Turns(from - 86400, to + 86400);
        StationTide tide(station);
        const std::vector<TideTurn> turns = tide.Turns(from, to);
        ASSERT_GT(turns.size(), 600u) << station.id;
        // Highs and lows apart: with different offsets a small pair may change places.
        const SubordinateOffsets& o = station.offsets;
        for (bool high : {true, false}) {
            const int offset = high ? o.highMinutes : o.lowMinutes;
            std::vector<TideTurn> expected, got;
            for (const TideTurn& r : refTurns) {
                const double at = r.time + 60.0 * offset;
                if (r.high == high && at >= from && at < to)
                    expected.push_back(
                        {at, high,
                         high ? r.feet * o.highRatio + o.highAdd : r.feet * o.lowRatio + o.lowAdd});
            }
            for (const TideTurn& t : turns)
                if (t.high == high) got.push_back(t);
            ASSERT_EQ(got.size(), expected.size()) << station.id;
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(std::lround(got[i].time / 60), std::lround(expected[i].time / 60))
                    << station.id;
                EXPECT_NEAR(got[i].feet, expected[i].feet, 1e-9) << station.id;
            }
        }
        // Between two turns the curve moves from one to the other and stays between them.
        for (std::size_t i = 0; i + 1 < turns.size() && i < 40; ++i) {
            EXPECT_NEAR(tide.HeightAt(turns[i].time), turns[i].feet, 1e-9);
            const double mid = tide.HeightAt(0.5 * (turns[i].time + turns[i + 1].time));
            EXPECT_NEAR(mid, 0.5 * (turns[i].feet + turns[i + 1].feet), 1e-9);
        }
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// Turns whose water moves less than 0.1 ft from a neighbour are marked; Mobile's diurnal
// days in 2027 have such runs, and the real tides around them stay unmarked.
TEST(NoaaTides, SmallTurnsAreMarked) {
    StationTide mobile(*StationById("8737048"));
    const std::vector<TideTurn> turns = mobile.Turns(YearStart(2027), YearStart(2028));
    std::size_t small = 0, large = 0;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const bool near =
            (i > 0 && std::fabs(turns[i].feet - turns[i - 1].feet) < 0.1) ||
            (i + 1 < turns.size() && std::fabs(turns[i + 1].feet - turns[i].feet) < 0.1);
        if (i > 0 && i + 1 < turns.size()) {
            EXPECT_EQ(turns[i].small, near) << i;
        }
        EXPECT_NE(turns[i].high, i > 0 && turns[i - 1].high) << "highs and lows alternate " << i;
        (turns[i].small ? small : large)++;
    }
    EXPECT_GT(small, 28u);
    EXPECT_GT(large, 500u);
}

#ifdef VERUDA_TCD_TOOL
std::string TcdCommand(const std::string& arguments) {
    return std::string(VERUDA_TCD_TOOL) + " " + VERUDA_TCD_FILE + " " + arguments;
}
#endif

// The committed table and fixture are what the generator writes from the TCD file now.
TEST(NoaaTides, TableRegeneratesFromTheTcdFile) {
#ifndef VERUDA_TCD_TOOL
    GTEST_SKIP() << "libtcd-dev and xtide-data are not installed: the table is not regenerated";
#else
    EXPECT_EQ(Capture(TcdCommand("")), ReadFile(SourceDir() + "/data/tide_stations.tsv"))
        << "data/tide_stations.tsv differs from the TCD file: run "
           "tools/tides/extract_tide_stations";
    EXPECT_EQ(Capture(TcdCommand("--arguments 2026 2028")),
              ReadFile(SourceDir() + "/tests/tides/data/tcd_arguments.tsv"));
#endif
}

// The program's node factors and equilibrium arguments against the TCD file's yearly tables,
// every year the program predicts and every constituent (the tables hold two decimals).
TEST(NoaaTides, YearlyArgumentsMatchTheTcdTables) {
#ifndef VERUDA_TCD_TOOL
    GTEST_SKIP() << "libtcd-dev and xtide-data are not installed: the yearly tables are not read";
#else
    std::istringstream lines(Capture(TcdCommand("--arguments " + std::to_string(kFirstTideYear) +
                                                " " + std::to_string(kLastTideYear))));
    std::map<std::string, int> index;
    for (int j = 0; j < kConstituentCount; ++j) index[TideConstituents()[j].name] = j;
    std::string line, name;
    int year, last = 0, rows = 0;
    double f, v, worstF = 0, worstV = 0;
    std::array<YearFactor, kConstituentCount> mine{};
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        ASSERT_TRUE(cells >> year >> name >> f >> v) << line;
        if (year != last) mine = AstronomicalFactors(last = year);
        const YearFactor& m = mine[index.at(name)];
        const double dv = std::fabs(std::remainder(m.equilibriumArgument - v, 360.0));
        EXPECT_NEAR(m.nodeFactor, f, 0.0005) << name << " " << year;
        EXPECT_LE(dv, 0.02) << name << " " << year;
        worstF = std::max(worstF, std::fabs(m.nodeFactor - f));
        worstV = std::max(worstV, dv);
        ++rows;
    }
    EXPECT_EQ(rows, (kLastTideYear - kFirstTideYear + 1) * kConstituentCount);
    std::printf("%d rows: largest node factor difference %.5f, argument %.4f degrees\n", rows,
                worstF, worstV);
#endif
}

}  // namespace
}  // namespace veruda::tides
