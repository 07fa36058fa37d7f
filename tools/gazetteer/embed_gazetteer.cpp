// Build-time generator: turns data/gazetteer.tsv into a C++ source file of constant tables
// and the BuiltinGazetteer() that views them. It refuses a malformed table, so a bad edit of
// the data file stops the build instead of reaching the program.
//
//   veruda_embed_gazetteer data/gazetteer.tsv gazetteer_table.cpp
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/cpp_string.h"

namespace {

using veruda::tools::CppString;

struct Place {
    std::string name;
    int latitude = 0;
    int longitude = 0;
};
struct Area {
    std::string name;
    int timeZone = 0;
    std::vector<Place> places;
};
struct Region {
    std::string name;
    std::vector<Area> areas;
};
struct Station {
    std::string name;
    int latitude = 0;
    int longitude = 0;
    int timeDifference = 0;
    int heightRatio = 0;
};
struct Group {
    std::string name;
    int timeZone = 0;
    std::vector<Station> stations;
};
struct Table {
    std::string state;
    std::vector<Region> regions;
    std::vector<Group> groups;
};

// The reference stations whose harmonic constants the tides module carries.
struct ReferenceStation {
    const char* name;
    const char* accessor;
};
constexpr ReferenceStation kReferenceStations[] = {
    {"Mobile, Mobile River", "tides::MobileRiverStation()"},
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

bool ToInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && value >= -32768 && value <= 32767;
}

bool ValidCoordinates(int latitude, int longitude) {
    return latitude >= 0 && longitude >= 0 && latitude % 100 < 60 && longitude % 100 < 60;
}

bool ValidName(const std::string& name, std::size_t limit) {
    if (name.empty() || name.size() > limit) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

bool Parse(std::istream& in, Table& table, std::string& error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = SplitTabs(line);
        const std::string& kind = f[0];
        auto bad = [&](const char* what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (kind == "state" && f.size() == 2) {
            table.state = f[1];
        } else if (kind == "region" && f.size() == 2) {
            if (!ValidName(f[1], 40)) return bad("bad region name");
            table.regions.push_back({f[1], {}});
        } else if (kind == "area" && f.size() == 3) {
            Area area{f[1], 0, {}};
            if (table.regions.empty()) return bad("area before any region");
            if (!ValidName(f[1], 40) || !ToInt(f[2], area.timeZone)) return bad("bad area");
            table.regions.back().areas.push_back(area);
        } else if (kind == "place" && f.size() == 4) {
            Place place{f[1], 0, 0};
            if (table.regions.empty() || table.regions.back().areas.empty()) {
                return bad("place before any area");
            }
            if (!ValidName(f[1], 19) || !ToInt(f[2], place.latitude) ||
                !ToInt(f[3], place.longitude) ||
                !ValidCoordinates(place.latitude, place.longitude)) {
                return bad("bad place");
            }
            table.regions.back().areas.back().places.push_back(place);
        } else if (kind == "coastal" && f.size() == 3) {
            Group group{f[1], 0, {}};
            if (!ValidName(f[1], 40) || !ToInt(f[2], group.timeZone)) return bad("bad group");
            table.groups.push_back(group);
        } else if (kind == "station" && f.size() == 6) {
            Station s{f[1], 0, 0, 0, 0};
            if (table.groups.empty()) return bad("station before any coastal group");
            if (!ValidName(f[1], 28) || !ToInt(f[2], s.latitude) || !ToInt(f[3], s.longitude) ||
                !ToInt(f[4], s.timeDifference) || !ToInt(f[5], s.heightRatio) ||
                !ValidCoordinates(s.latitude, s.longitude)) {
                return bad("bad station");
            }
            table.groups.back().stations.push_back(s);
        } else {
            return bad("unknown or malformed record");
        }
    }
    if (table.state.empty() || table.regions.empty()) {
        error = "no state or no regions";
        return false;
    }
    for (const Region& region : table.regions) {
        if (region.areas.empty()) {
            error = "region without areas: " + region.name;
            return false;
        }
        for (const Area& area : region.areas) {
            if (area.places.empty()) {
                error = "area without places: " + area.name;
                return false;
            }
        }
    }
    for (const Group& group : table.groups) {
        if (group.stations.empty()) {
            error = "coastal group without stations: " + group.name;
            return false;
        }
    }
    return true;
}

const char* ReferenceAccessor(const Group& group) {
    for (const Station& s : group.stations) {
        if (s.timeDifference != 0 || s.heightRatio != 100) continue;
        for (const ReferenceStation& r : kReferenceStations) {
            if (s.name == r.name) return r.accessor;
        }
    }
    return nullptr;
}

bool Emit(const Table& table, std::ostream& out, std::string& error) {
    out << "// Generated from data/gazetteer.tsv by tools/gazetteer/embed_gazetteer.cpp.\n"
           "#include \"places/gazetteer.h\"\n#include \"tides/tide_station.h\"\n\n"
           "namespace veruda::places {\nnamespace {\n\n";
    out << "constexpr GazetteerPlace kPlaces[] = {\n";
    for (const Region& region : table.regions) {
        for (const Area& area : region.areas) {
            for (const Place& p : area.places) {
                out << "    {" << CppString(p.name) << ", " << p.latitude << ", " << p.longitude
                    << "},\n";
            }
        }
    }
    out << "};\n\nconstexpr AreaRecord kAreas[] = {\n";
    std::size_t placeIndex = 0;
    for (const Region& region : table.regions) {
        for (const Area& area : region.areas) {
            out << "    {" << CppString(area.name) << ", kPlaces + " << placeIndex << ", "
                << area.places.size() << ", " << area.timeZone << "},\n";
            placeIndex += area.places.size();
        }
    }
    out << "};\n\nconstexpr RegionRecord kRegions[] = {\n";
    std::size_t areaIndex = 0;
    for (const Region& region : table.regions) {
        out << "    {" << CppString(region.name) << ", kAreas + " << areaIndex << ", "
            << region.areas.size() << "},\n";
        areaIndex += region.areas.size();
    }
    out << "};\n\n";
    if (!table.groups.empty()) {
        out << "constexpr CoastalStation kStations[] = {\n";
        for (const Group& group : table.groups) {
            for (const Station& s : group.stations) {
                out << "    {" << CppString(s.name) << ", " << s.latitude << ", " << s.longitude
                    << ", " << s.timeDifference << ", " << s.heightRatio << "},\n";
            }
        }
        out << "};\n\n";
    }
    out << "}  // namespace\n\nconst Gazetteer& BuiltinGazetteer() {\n";
    if (table.groups.empty()) {
        out << "    static const Gazetteer gazetteer(" << CppString(table.state)
            << ", kRegions, {});\n";
    } else {
        // Function-local statics: the tide constants are reached through their accessor,
        // which is safe whatever the order of static initialisation.
        out << "    static const CoastalGroup groups[] = {\n";
        std::size_t stationIndex = 0;
        for (const Group& group : table.groups) {
            const char* accessor = ReferenceAccessor(group);
            if (accessor == nullptr) {
                error = "no known reference station in coastal group " + group.name;
                return false;
            }
            out << "        {" << CppString(group.name) << ", &" << accessor << ", kStations + "
                << stationIndex << ", " << group.timeZone << ", " << group.stations.size()
                << "},\n";
            stationIndex += group.stations.size();
        }
        out << "    };\n    static const Gazetteer gazetteer(" << CppString(table.state)
            << ", kRegions, groups);\n";
    }
    out << "    return gazetteer;\n}\n\n}  // namespace veruda::places\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " gazetteer.tsv output.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    Table table;
    std::string error;
    if (!Parse(in, table, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::ostringstream text;
    if (!Emit(table, text, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    // Written to a temporary name first so a failed run never leaves a half file behind.
    std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text.str();
        if (!out) {
            std::cerr << temporary << ": cannot write\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << argv[2] << ": cannot replace\n";
        return 1;
    }
    return 0;
}
