#include "places/place_report.h"

#include "places/name_search.h"

namespace veruda::places {

namespace {

void AppendRow(std::string& out, int region, int area, int place, std::string_view regionName,
               std::string_view areaName, std::string_view placeName, int latitude, int longitude,
               int timeZone) {
    for (int index : {region, area, place}) out.append(std::to_string(index)).push_back('\t');
    out.append(regionName).push_back('\t');
    out.append(areaName).push_back('\t');
    out.append(placeName).push_back('\t');
    out.append(std::to_string(latitude)).push_back('\t');
    out.append(std::to_string(longitude)).push_back('\t');
    out.append(std::to_string(timeZone)).push_back('\n');
}

}  // namespace

std::string PlacesReport(const Gazetteer& gazetteer) {
    std::string out(PlacesReportHeader);
    out.push_back('\n');
    for (int r = 0; r < gazetteer.RegionCount(); ++r) {
        const RegionRecord& region = *gazetteer.Region(r);
        for (int a = 0; a < region.areaCount; ++a) {
            const AreaRecord& area = region.areas[a];
            for (int p = 0; p < area.placeCount; ++p) {
                const GazetteerPlace& place = area.places[p];
                AppendRow(out, r, a, p, region.name, area.name, place.name, place.latitude,
                          place.longitude, area.timeZone);
            }
        }
    }
    for (int g = 0; g < gazetteer.CoastalGroupCount(); ++g) {
        const CoastalGroup& group = *gazetteer.Coastal(g);
        for (int s = 0; s < group.stationCount; ++s) {
            const CoastalStation& station = group.stations[s];
            AppendRow(out, gazetteer.RegionCount(), g, s, CoastalAreaName, group.name, station.name,
                      station.latitude, station.longitude, group.timeZone);
        }
    }
    return out;
}

ReportResult SearchReport(std::string_view key, const Gazetteer& gazetteer) {
    ReportResult report;
    SearchResult result = SearchPlaces(key, gazetteer);
    if (result.hits.empty()) {
        report.error = "Sorry, none of the databased selections are similar.";
        return report;
    }
    for (const SearchHit& hit : result.hits) {
        report.text.append(SelectionText(hit.selection)).push_back('\t');
        report.text.append(hit.Text()).push_back('\n');
    }
    if (result.cut) report.text.append("More!\n");
    report.ok = true;
    return report;
}

}  // namespace veruda::places
