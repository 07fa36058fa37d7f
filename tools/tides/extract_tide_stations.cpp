// Writes the tide stations of the Alabama coast, read from a TCD harmonics file with libtcd,
// as the reviewable table data/tide_stations.tsv, and the file's yearly node factors and
// equilibrium arguments of the stations' constituents for a span of years.
//
//   extract_tide_stations TCD-FILE > data/tide_stations.tsv
//   extract_tide_stations TCD-FILE --arguments FIRST LAST > arguments.tsv
//
// Chosen are the stations within 150 km of the coast line from the Mississippi line to
// Perdido Pass (Mobile Bay and its delta included), and the reference stations that their
// subordinate stations use, wherever those lie. A subordinate record that repeats a harmonic
// station's id is left out: the harmonic constants are the better prediction.
// Building the program needs neither libtcd nor the TCD file: the table is committed.
#include <tcd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kRadiusKm = 150.0;
constexpr double kEarthKm = 6371.0;
constexpr double kRad = M_PI / 180.0;

// The Alabama shore, west to east, then up Mobile Bay to the delta.
constexpr double kCoast[][2] = {
    {30.376, -88.400}, {30.380, -88.280}, {30.310, -88.130}, {30.250, -88.100},
    {30.230, -88.020}, {30.250, -87.700}, {30.278, -87.518}, {30.230, -88.020},
    {30.450, -87.900}, {30.690, -88.040}, {31.000, -87.900},
};

// The 37 constituents of the NOAA sets, in the order of the program's constituent table,
// with the names the TCD file gives them.
constexpr const char* kConstituents[][2] = {
    {"M2", "M2"},     {"S2", "S2"},   {"N2", "N2"},   {"K1", "K1"},     {"M4", "M4"},
    {"O1", "O1"},     {"M6", "M6"},   {"MK3", "MK3"}, {"S4", "S4"},     {"MN4", "MN4"},
    {"NU2", "NU2"},   {"S6", "S6"},   {"MU2", "MU2"}, {"2N2", "2N2"},   {"OO1", "OO1"},
    {"LAM2", "LDA2"}, {"S1", "S1"},   {"M1", "M1"},   {"J1", "J1"},     {"MM", "MM"},
    {"SSA", "SSA"},   {"SA", "SA"},   {"MSF", "MSF"}, {"MF", "MF"},     {"RHO", "RHO1"},
    {"Q1", "Q1"},     {"T2", "T2"},   {"R2", "R2"},   {"2Q1", "2Q1"},   {"P1", "P1"},
    {"2SM2", "2SM2"}, {"M3", "M3"},   {"L2", "L2"},   {"2MK3", "2MK3"}, {"K2", "K2"},
    {"M8", "M8"},     {"MS4", "MS4"},
};
constexpr int kCount = sizeof kConstituents / sizeof kConstituents[0];

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "extract_tide_stations: %s\n", message.c_str());
    std::exit(1);
}

// Kilometres from a point to the segment a-b, on a plane tangent at the point.
double SegmentKm(double lat, double lon, const double* a, const double* b) {
    const double k = kEarthKm * kRad, c = std::cos(lat * kRad);
    const double ax = (a[1] - lon) * k * c, ay = (a[0] - lat) * k;
    const double bx = (b[1] - lon) * k * c, by = (b[0] - lat) * k;
    const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
    double t = len > 0 ? -(ax * dx + ay * dy) / len : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(ax + t * dx, ay + t * dy);
}

double CoastKm(double lat, double lon) {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < std::size(kCoast); ++i)
        best = std::fmin(best, SegmentKm(lat, lon, kCoast[i], kCoast[i + 1]));
    return best;
}

// Tabs, line breaks and other control bytes would break the table's lines.
std::string Clean(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) out += (static_cast<unsigned char>(*p) < 0x20) ? ' ' : *p;
    return out;
}

std::string Zone(const TIDE_RECORD& r) {
    std::string zone = get_tzfile(r.header.tzfile);
    if (!zone.empty() && zone[0] == ':') zone.erase(0, 1);
    return zone;
}

std::vector<int> ConstituentIndices() {
    std::vector<int> index;
    for (const auto& c : kConstituents) {
        int i = find_constituent(const_cast<char*>(c[1]));
        if (i < 0) Fail(std::string("the file has no constituent ") + c[1]);
        index.push_back(i);
    }
    return index;
}

void WriteArguments(const DB_HEADER_PUBLIC& db, int first, int last) {
    const std::vector<int> index = ConstituentIndices();
    std::printf(
        "# Node factors and equilibrium arguments (V0 + u at 0h UTC of 1 January, degrees)\n"
        "# of the tide station constituents, as the TCD file tabulates them.\n"
        "# year\tconstituent\tnode factor\tequilibrium argument\n");
    for (int year = first; year <= last; ++year) {
        const int k = year - db.start_year;
        if (k < 0 || k >= static_cast<int>(db.number_of_years))
            Fail("the file has no tables for " + std::to_string(year));
        for (int j = 0; j < kCount; ++j)
            std::printf("%d\t%s\t%.6f\t%.4f\n", year, kConstituents[j][0],
                        get_node_factor(index[j], k), get_equilibrium(index[j], k));
    }
}

void WriteStations(const DB_HEADER_PUBLIC& db, const char* file) {
    const std::vector<int> index = ConstituentIndices();
    std::map<int, TIDE_RECORD> chosen;  // by record number
    std::set<std::string> harmonicIds;
    TIDE_RECORD r;
    for (unsigned i = 0; i < db.number_of_records; ++i) {
        if (read_tide_record(static_cast<NV_INT32>(i), &r) < 0) Fail("cannot read a record");
        if (CoastKm(r.header.latitude, r.header.longitude) > kRadiusKm) continue;
        chosen[static_cast<int>(i)] = r;
    }
    std::set<int> references;
    for (const auto& [number, rec] : chosen)
        if (rec.header.record_type == SUBORDINATE_STATION)
            references.insert(rec.header.reference_station);
    for (int number : references) {
        if (chosen.count(number)) continue;
        if (read_tide_record(number, &r) < 0) Fail("cannot read a reference record");
        chosen[number] = r;
    }
    for (const auto& [number, rec] : chosen)
        if (rec.header.record_type == REFERENCE_STATION) harmonicIds.insert(rec.station_id);

    const char* base = std::strrchr(file, '/');
    std::printf(
        "# Tide stations of the Alabama coast: every NOAA CO-OPS station within %.0f km of the\n"
        "# shore from the Mississippi line to Perdido Pass (Mobile Bay and its rivers included),\n"
        "# and the reference stations their subordinate stations use.\n"
        "# Source: NOAA CO-OPS harmonic constants and subordinate station offsets, as carried by\n"
        "# Debian's xtide-data (%s). US Government work, public domain.\n"
        "# Written by tools/tides/extract_tide_stations.cpp; do not edit by hand.\n"
        "#\n"
        "# C  name  speed (degrees per hour)                       constituents, one a line\n"
        "# H  id  name  latitude  longitude  zone  datum  units  mean level above the datum\n"
        "#    then NAME amplitude epoch ... (units; degrees, Greenwich epoch)\n"
        "# S  id  name  latitude  longitude  zone  reference id  units\n"
        "#    high: time offset (minutes)  height offset  height ratio; low: the same\n",
        kRadiusKm, base ? base + 1 : file);
    for (int j = 0; j < kCount; ++j)
        std::printf("C\t%s\t%.7f\n", kConstituents[j][0], get_speed(index[j]));
    for (const auto& [number, rec] : chosen) {
        if (rec.header.record_type != REFERENCE_STATION) continue;
        std::printf("H\t%s\t%s\t%.4f\t%.4f\t%s\t%s\t%s\t%.3f\t", rec.station_id,
                    Clean(rec.header.name).c_str(), rec.header.latitude, rec.header.longitude,
                    Zone(rec).c_str(), Clean(get_datum(rec.datum)).c_str(),
                    get_level_units(rec.level_units), rec.datum_offset);
        for (unsigned c = 0; c < db.constituents; ++c)
            if (rec.amplitude[c] != 0 &&
                std::find(index.begin(), index.end(), static_cast<int>(c)) == index.end())
                Fail(std::string(rec.header.name) + " uses constituent " + get_constituent(c));
        bool first = true;
        for (int j = 0; j < kCount; ++j) {
            if (rec.amplitude[index[j]] == 0) continue;
            std::printf("%s%s %.4f %.2f", first ? "" : " ", kConstituents[j][0],
                        rec.amplitude[index[j]], rec.epoch[index[j]]);
            first = false;
        }
        std::printf("\n");
    }
    for (const auto& [number, rec] : chosen) {
        if (rec.header.record_type != SUBORDINATE_STATION) continue;
        if (harmonicIds.count(rec.station_id)) continue;
        auto minutes = [](NV_INT32 hhmm) { return hhmm / 100 * 60 + hhmm % 100; };
        const TIDE_RECORD& ref = chosen.at(rec.header.reference_station);
        std::printf("S\t%s\t%s\t%.4f\t%.4f\t%s\t%s\t%s\t%d\t%.3f\t%.3f\t%d\t%.3f\t%.3f\n",
                    rec.station_id, Clean(rec.header.name).c_str(), rec.header.latitude,
                    rec.header.longitude, Zone(rec).c_str(), ref.station_id,
                    get_level_units(rec.level_units), minutes(rec.max_time_add), rec.max_level_add,
                    rec.max_level_multiply, minutes(rec.min_time_add), rec.min_level_add,
                    rec.min_level_multiply);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 5 && std::strcmp(argv[2], "--arguments") == 0)) {
        std::fprintf(stderr, "usage: %s TCD-FILE [--arguments FIRST LAST]\n", argv[0]);
        return 2;
    }
    if (!open_tide_db(argv[1])) Fail(std::string("cannot open ") + argv[1]);
    const DB_HEADER_PUBLIC db = get_tide_db_header();
    if (argc == 5)
        WriteArguments(db, std::atoi(argv[3]), std::atoi(argv[4]));
    else
        WriteStations(db, argv[1]);
    close_tide_db();
    return 0;
}
