#include "places/place_report.h"

#include <algorithm>

#include "places/name_search.h"
#include "places/place_ranking.h"
#include "platform/csv.h"
#include "platform/place_fields.h"
#include "platform/text_codec.h"

namespace veruda::places {

namespace {

// A name as one field of a tab-separated line: UTF-8, control characters as blanks.
std::string Field(std::string_view name) {
    std::string text = platform::Cp437ToUtf8(name);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return text;
}

void AppendRow(std::string& out, const PlaceEntry& entry) {
    const Selection& s = entry.selection;
    for (int index : {s.region, s.area, s.place}) out.append(std::to_string(index)).push_back('\t');
    out.append(Field(entry.regionName)).push_back('\t');
    out.append(Field(entry.areaName)).push_back('\t');
    out.append(Field(entry.name)).push_back('\t');
    out.append(std::to_string(entry.latitude)).push_back('\t');
    out.append(std::to_string(entry.longitude)).push_back('\t');
    out.append(std::to_string(entry.timeZone)).push_back('\n');
}

std::vector<std::string> Fields(const PlaceEntry& entry) {
    const Selection& s = entry.selection;
    return {std::to_string(s.region),
            std::to_string(s.area),
            std::to_string(s.place),
            platform::Cp437ToUtf8(entry.regionName),
            platform::Cp437ToUtf8(entry.areaName),
            platform::Cp437ToUtf8(entry.name),
            platform::LatitudeDegreesText(entry.latitude),
            platform::LongitudeDegreesText(entry.longitude),
            platform::ZoneNameOf(entry.timeZone)};
}

// The list in the chosen format, from its entries.
std::string Written(const std::vector<PlaceEntry>& entries, PlacesFormat format) {
    std::string out;
    switch (format) {
        case PlacesFormat::kText:
            out = std::string(PlacesReportHeader) + "\n";
            for (const PlaceEntry& entry : entries) AppendRow(out, entry);
            break;
        case PlacesFormat::kCsv:
            out = platform::CsvRecord({"region", "area", "place", "regionName", "areaName", "name",
                                       "latitude", "longitude", "timeZone"});
            for (const PlaceEntry& entry : entries) out += platform::CsvRecord(Fields(entry));
            break;
        case PlacesFormat::kJson:
            out = "{\"places\":[";
            for (std::size_t k = 0; k < entries.size(); ++k) {
                const std::vector<std::string> f = Fields(entries[k]);
                out += std::string(k > 0 ? "," : "") + "{\"region\":" + f[0] + ",\"area\":" + f[1] +
                       ",\"place\":" + f[2] + ",\"regionName\":" + platform::JsonQuoted(f[3]) +
                       ",\"areaName\":" + platform::JsonQuoted(f[4]) +
                       ",\"name\":" + platform::JsonQuoted(f[5]) + ",\"latitude\":" + f[6] +
                       ",\"longitude\":" + f[7] + ",\"timeZone\":" + platform::JsonQuoted(f[8]) +
                       "}";
            }
            out += "]}\n";
            break;
    }
    return out;
}

}  // namespace

std::string PlacesReport(const Gazetteer& gazetteer, const SpecialPlaces& special,
                         PlacesFormat format) {
    return Written(AllPlaceEntries(gazetteer, special), format);
}

ReportResult SearchReport(std::string_view key, const Gazetteer& gazetteer, PlacesFormat format) {
    ReportResult report;
    const std::vector<RankedPlace> ranked =
        RankPlaces(key, gazetteer, SpecialPlaces(), MatchTier::kSoundAlike);
    if (ranked.empty()) {
        report.error = "Sorry, none of the databased selections are similar.";
        return report;
    }
    const std::size_t shown = std::min<std::size_t>(ranked.size(), MaxHits);
    std::vector<PlaceEntry> entries;
    for (std::size_t k = 0; k < shown; ++k) entries.push_back(ranked[k].entry);
    report.text = Written(entries, format);
    if (ranked.size() > shown) {
        report.note = "More! Only the best " + std::to_string(MaxHits) + " of " +
                      std::to_string(ranked.size()) +
                      " matching names are listed; give more of the name to see the others.";
    }
    report.ok = true;
    return report;
}

}  // namespace veruda::places
