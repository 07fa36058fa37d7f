/*
 * Answers the JSON API's requests by asking the engine for a document and wrapping it as an HTTP
 * response. DocumentResponse is the common end of the path: a problem becomes a JSON problem,
 * anything else goes out with status 200. Tides are checked beforehand, so that a place without
 * them is answered with stations to choose from.
 */
#include "serve/api.h"

#include "platform/civil_calendar.h"

namespace veruda::serve {

Problem NotAStation(const Engine& engine, const WebPlace& place, const platform::CivilDate& date) {
    // HasTides refuses a place named by its station for 1994. The date is then at fault and not
    // the place, hence 400 and the engine's own list of stations.
    if (!place.stationWord.empty())
        return {400, "bad-date", std::string(kNoaaNotIn1994), engine.Stations()};
    // The nearest station depends on the edition, and so on the year asked for.
    const places::Place edition = engine.Edition(place, date.year);
    if (edition.noaa.nearest.station == nullptr)
        return {404, "not-a-tide-station", place.label + " is not a tide station",
                engine.Stations()};
    // The current edition: how far the nearest station is, and the stations nearest.
    return {404, "not-a-tide-station", place.label + ": " + tides::PlaceStationLine(edition.noaa),
            engine.NearestStations(place, date, 5)};
}

namespace {

platform::HttpResponse DocumentResponse(const Engine::Document& document) {
    // Must be tested first, because a document with a problem has empty bytes.
    if (document.problem) return ProblemJson(*document.problem);
    return JsonResponse(200, document.bytes);
}

}  // namespace

platform::HttpResponse TimesApi(const Call& call, const WebPlace& place,
                                const platform::CivilDate& first, int days) {
    return DocumentResponse(call.engine.Render(query::Mode::kTimes, query::Format::kJson, place,
                                               first, days, call.today));
}

platform::HttpResponse MonthApi(const Call& call, const WebPlace& place,
                                const platform::CivilDate& month) {
    // The 1 only fills the day count, which the engine leaves out for a month.
    return DocumentResponse(
        call.engine.Render(query::Mode::kMonth, query::Format::kJson, place, month, 1, call.today));
}

platform::HttpResponse TideApi(const Call& call, const WebPlace& place,
                               const platform::CivilDate& first, int days) {
    // Without this test the engine would answer with its general failure code and no suggestions.
    if (!call.engine.HasTides(place, first.year))
        return ProblemJson(NotAStation(call.engine, place, first));
    return DocumentResponse(call.engine.Render(query::Mode::kTideExtremes, query::Format::kJson,
                                               place, first, days, call.today));
}

platform::HttpResponse PlacesApi(const Call& call) {
    const std::string search = call.target.Get("search");
    // Counts bytes, so a name with accents reaches the limit in fewer letters.
    if (search.size() > 100)
        return ProblemJson({400, "bad-search", "a name to search is at most 100 bytes", {}});
    return DocumentResponse(call.engine.Places(search, call.today));
}

}  // namespace veruda::serve
