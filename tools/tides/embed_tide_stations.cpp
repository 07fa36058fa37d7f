// Compiles data/tide_stations.tsv into the C++ station table of src/tides.
//
//   embed_tide_stations tide_stations.tsv station_table_data.cpp
//
// The build runs this for every change of the data file. A malformed or inconsistent table
// (a number out of range, an unknown constituent, a repeated id, a subordinate station whose
// reference is missing) is refused with a message naming the line, so it never reaches the
// predictions.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/cpp_string.h"

namespace {

using veruda::tools::CppString;

// The constituent order of the program's table (src/tides/tide_constituents.cpp).
const char* const kNames[] = {"M2",   "S2", "N2",  "K1",   "M4",  "O1",   "M6", "MK3", "S4",  "MN4",
                              "NU2",  "S6", "MU2", "2N2",  "OO1", "LAM2", "S1", "M1",  "J1",  "MM",
                              "SSA",  "SA", "MSF", "MF",   "RHO", "Q1",   "T2", "R2",  "2Q1", "P1",
                              "2SM2", "M3", "L2",  "2MK3", "K2",  "M8",   "MS4"};
// Equals the number of names in kNames. It also sizes the amplitude and epoch arrays, so names and
// count have to change together.
constexpr int kCount = 37;

std::string gLine;  // for messages
// Counts blank and comment lines too, so it matches an editor's line numbers. It is 0 once reading
// is over.
int gNumber = 0;

// Being noreturn lets Metres end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "tide_stations.tsv:" << gNumber << ": " << message << "\n";
    std::exit(1);
}

// Keeps empty cells and returns at least one cell, so c[0] exists for any line: "a,,b" split at
// commas gives "a", "" and "b". At the last cell find returns npos, and substr cuts the oversized
// length to what is left.
std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = line.find(by, start);
        cells.push_back(line.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return cells;
}

double Number(const std::string& text, double low, double high, const char* what) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole cell must be consumed, so "12x" fails. Empty text needs its own test because
    // strtod then leaves end on the terminator. NaN has to be caught here, since both range
    // comparisons below are false for it.
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        Fail(std::string(what) + " is not a number: '" + text + "'");
    if (value < low || value > high) Fail(std::string(what) + " out of range: " + text);
    return value;
}

std::string Text(const std::string& text, const char* what) {
    if (text.empty() || text.size() > 100) Fail(std::string(what) + " empty or too long");
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7F)
            Fail(std::string(what) + " holds a byte outside printable ASCII");
    return text;
}

// Holds either kind of station. An empty reference marks a harmonic one. A subordinate one keeps
// zero constituents and an empty datum, and a harmonic one keeps the neutral offsets of add 0 and
// ratio 1.
struct Station {
    std::string id, name, zone, datum, reference;
    double latitude = 0, longitude = 0, meanLevel = 0;
    bool metres = false;
    double amplitude[kCount] = {}, epoch[kCount] = {};
    int highMinutes = 0, lowMinutes = 0;
    double highAdd = 0, highRatio = 1, lowAdd = 0, lowRatio = 1;
};

bool Metres(const std::string& units) {
    if (units == "feet") return false;
    if (units == "meters") return true;
    Fail("units are neither feet nor meters: '" + units + "'");
}

// Reads the fields that H and S lines share, at the same positions. The caller checks the field
// count first, because the indexing here is unchecked.
void Common(Station& s, const std::vector<std::string>& c) {
    s.id = Text(c[1], "id");
    s.name = Text(c[2], "name");
    s.latitude = Number(c[3], -90, 90, "latitude");
    s.longitude = Number(c[4], -180, 180, "longitude");
    s.zone = Text(c[5], "zone");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: embed_tide_stations TABLE.tsv OUTPUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    double speeds[kCount] = {};
    int speedCount = 0;
    std::vector<Station> stations;
    std::set<std::string> ids;
    while (std::getline(in, gLine)) {
        ++gNumber;
        if (gLine.empty() || gLine[0] == '#') continue;
        std::vector<std::string> c = Split(gLine, '\t');
        if (c[0] == "C") {
            if (c.size() != 3) Fail("a constituent line has 3 fields");
            // The count is tested first, so a 38th constituent line never reads past kNames.
            // Requiring the exact order lets the speeds be stored and written by position alone.
            if (speedCount >= kCount || c[1] != kNames[speedCount])
                Fail("constituent " + c[1] + " out of the table's order");
            speeds[speedCount++] = Number(c[2], 0, 200, "speed");
        } else if (c[0] == "H") {
            if (c.size() != 10) Fail("a harmonic station line has 10 fields");
            Station s;
            Common(s, c);
            s.datum = Text(c[6], "datum");
            s.metres = Metres(c[7]);
            s.meanLevel = Number(c[8], -100, 100, "mean level");
            std::vector<std::string> terms = Split(c[9], ' ');
            // Splitting an empty cell gives one empty term, and 1 % 3 is not 0, so a harmonic
            // station without constituents is refused too.
            if (terms.size() % 3 != 0) Fail("constituents come as name, amplitude, epoch");
            // Terms are stored under the index of their name, so a station may list them in any
            // order and leave some out. "K1 0.45 300" sets amplitude[3] and epoch[3], and what is
            // not listed stays 0.
            for (std::size_t k = 0; k < terms.size(); k += 3) {
                int j = 0;
                while (j < kCount && terms[k] != kNames[j]) ++j;
                if (j == kCount) Fail("unknown constituent " + terms[k]);
                if (s.amplitude[j] != 0) Fail("constituent " + terms[k] + " given twice");
                s.amplitude[j] = Number(terms[k + 1], 0, 50, "amplitude");
                s.epoch[j] = Number(terms[k + 2], 0, 360, "epoch");
            }
            stations.push_back(s);
        } else if (c[0] == "S") {
            if (c.size() != 14) Fail("a subordinate station line has 14 fields");
            Station s;
            Common(s, c);
            s.reference = Text(c[6], "reference");
            s.metres = Metres(c[7]);
            // The cast drops any fraction toward zero: 12.7 becomes 12 and -12.7 becomes -12.
            s.highMinutes = static_cast<int>(Number(c[8], -1440, 1440, "high time offset"));
            s.highAdd = Number(c[9], -50, 50, "high height offset");
            s.highRatio = Number(c[10], 0.01, 10, "high height ratio");
            s.lowMinutes = static_cast<int>(Number(c[11], -1440, 1440, "low time offset"));
            s.lowAdd = Number(c[12], -50, 50, "low height offset");
            s.lowRatio = Number(c[13], 0.01, 10, "low height ratio");
            stations.push_back(s);
        } else {
            Fail("a line starts with C, H or S");
        }
        // Constituent lines add no station, and back() on a still empty vector would be undefined.
        // Both station kinds share one set of ids.
        if (c[0] != "C" && !ids.insert(stations.back().id).second)
            Fail("station id " + stations.back().id + " given twice");
    }
    gNumber = 0;
    if (speedCount != kCount)
        Fail("the table lists " + std::to_string(speedCount) + " of 37 constituents");
    // Resolving references after the reading lets a subordinate line come before its reference.
    // The map points into the vector, which must not grow from here on.
    std::map<std::string, const Station*> byId;
    for (const Station& s : stations) byId[s.id] = &s;
    for (const Station& s : stations) {
        if (s.reference.empty()) continue;
        auto ref = byId.find(s.reference);
        // Requiring the target to have no reference of its own rules out chains and
        // self-references.
        if (ref == byId.end() || !ref->second->reference.empty())
            Fail(s.id + ": reference " + s.reference + " is not a harmonic station of the table");
        if (ref->second->metres != s.metres) Fail(s.id + ": units differ from the reference's");
    }

    // The output is opened only after every check has passed, so a refused table leaves an earlier
    // output file untouched.
    std::ofstream out(argv[2]);
    out << "// Generated from data/tide_stations.tsv by tools/tides/embed_tide_stations.cpp.\n"
           "#include \"tides/station_table.h\"\n\nnamespace veruda::tides {\n\nnamespace {\n\n"
           "constexpr std::array<double, kConstituentCount> kSpeeds{{";
    // The default of 6 significant digits would shorten a speed such as 28.9841042 to 28.9841. The
    // setting holds for all doubles written below.
    out.precision(10);
    for (int j = 0; j < kCount; ++j) out << (j ? ", " : "") << speeds[j];
    out << "}};\n\nconst NoaaStation kStations[] = {\n";
    for (const Station& s : stations) {
        // The initializer is positional, so the order of values here must follow the field order
        // of NoaaStation.
        out << "    {" << CppString(s.id) << ", " << CppString(s.name) << ", " << s.latitude << ", "
            << s.longitude << ", " << CppString(s.zone) << ", " << CppString(s.datum) << ", "
            << (s.metres ? "true" : "false") << ", " << s.meanLevel << ",\n     {{";
        for (int j = 0; j < kCount; ++j) out << (j ? ", " : "") << s.amplitude[j];
        out << "}},\n     {{";
        for (int j = 0; j < kCount; ++j) out << (j ? ", " : "") << s.epoch[j];
        out << "}},\n     " << CppString(s.reference) << ", {" << s.highMinutes << ", " << s.highAdd
            << ", " << s.highRatio << ", " << s.lowMinutes << ", " << s.lowAdd << ", " << s.lowRatio
            << "}},\n";
    }
    out << "};\n\n}  // namespace\n\n"
           "std::span<const NoaaStation> StationTable() { return kStations; }\n\n"
           "const std::array<double, kConstituentCount>& StationConstituentSpeeds() {\n"
           "    return kSpeeds;\n}\n\n}  // namespace veruda::tides\n";
    // Flushing brings out errors still held back by buffering. A failed open shows up here as
    // well, because the stream stays in its failed state.
    if (!out.flush()) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
