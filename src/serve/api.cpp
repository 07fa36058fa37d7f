#include "serve/api.h"

#include "platform/civil_calendar.h"
#include "platform/text_codec.h"

namespace veruda::serve {

namespace {

platform::HttpResponse ComputeProblem(const std::string& error) {
    return ProblemJson(
        {400, "no-forecast", error.empty() ? "no prediction for these days" : error, {}});
}

}  // namespace

Problem NotAStation(const Engine& engine, const WebPlace& place) {
    return {404, "not-a-tide-station", place.label + " is not a tide station", engine.Stations()};
}

platform::HttpResponse TimesApi(const Call& call, const WebPlace& place,
                                const platform::CivilDate& first, int days) {
    const forecast::ForecastResult r = call.engine.Days(place, first, days);
    if (!r.ok) return ComputeProblem(r.error);
    return JsonResponse(200, call.engine.TimesJson(place, r.days));
}

platform::HttpResponse MonthApi(const Call& call, const WebPlace& place,
                                const platform::CivilDate& month) {
    const forecast::ForecastResult r = call.engine.Days(
        place, {month.year, month.month, 1}, platform::DaysInMonth(month.year, month.month));
    if (!r.ok) return ComputeProblem(r.error);
    return JsonResponse(200, call.engine.MonthJson(place, month.year, month.month, r.days));
}

platform::HttpResponse TideApi(const Call& call, const WebPlace& place,
                               const platform::CivilDate& first, int days) {
    if (!place.station) return ProblemJson(NotAStation(call.engine, place));
    const forecast::TideDaysResult r = call.engine.TideDays(place, first, days);
    if (!r.ok) return ComputeProblem(r.error);
    return JsonResponse(200, call.engine.TideJson(place, r.days));
}

platform::HttpResponse PlacesApi(const Call& call) {
    const std::string search = call.target.Get("search");
    std::vector<Suggestion> found;
    if (!search.empty()) {
        found = call.engine.Search(search);
    } else {
        found = call.engine.Stations();
        for (Suggestion& own : call.engine.OwnPlaces()) found.push_back(std::move(own));
    }
    std::string json = "{\"places\":[";
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i) json += ',';
        json += "{\"name\":" + platform::JsonQuoted(found[i].name) +
                ",\"area\":" + platform::JsonQuoted(found[i].area) +
                ",\"slug\":" + platform::JsonQuoted(found[i].slug) +
                ",\"url\":" + platform::JsonQuoted(PlacePath(found[i].slug)) + "}";
    }
    return JsonResponse(200, json + "]}");
}

}  // namespace veruda::serve
