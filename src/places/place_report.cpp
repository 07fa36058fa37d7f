#include "places/place_report.h"

#include <algorithm>

#include "places/name_search.h"
#include "places/place_ranking.h"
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

std::string Header() {
    std::string out(PlacesReportHeader);
    out.push_back('\n');
    return out;
}

}  // namespace

std::string PlacesReport(const Gazetteer& gazetteer, const SpecialPlaces& special) {
    std::string out = Header();
    for (const PlaceEntry& entry : AllPlaceEntries(gazetteer, special)) AppendRow(out, entry);
    return out;
}

ReportResult SearchReport(std::string_view key, const Gazetteer& gazetteer) {
    ReportResult report;
    const std::vector<RankedPlace> ranked =
        RankPlaces(key, gazetteer, SpecialPlaces(), MatchTier::kSoundAlike);
    if (ranked.empty()) {
        report.error = "Sorry, none of the databased selections are similar.";
        return report;
    }
    report.text = Header();
    const std::size_t shown = std::min<std::size_t>(ranked.size(), MaxHits);
    for (std::size_t k = 0; k < shown; ++k) AppendRow(report.text, ranked[k].entry);
    if (ranked.size() > shown) {
        report.note = "More! Only the best " + std::to_string(MaxHits) + " of " +
                      std::to_string(ranked.size()) +
                      " matching names are listed; give more of the name to see the others.";
    }
    report.ok = true;
    return report;
}

}  // namespace veruda::places
