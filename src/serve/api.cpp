#include "serve/api.h"

#include "platform/civil_calendar.h"

namespace veruda::serve {

Problem NotAStation(const Engine& engine, const WebPlace& place) {
    return {404, "not-a-tide-station", place.label + " is not a tide station", engine.Stations()};
}

namespace {

platform::HttpResponse DocumentResponse(const Engine::Document& document) {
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
    return DocumentResponse(
        call.engine.Render(query::Mode::kMonth, query::Format::kJson, place, month, 1, call.today));
}

platform::HttpResponse TideApi(const Call& call, const WebPlace& place,
                               const platform::CivilDate& first, int days) {
    if (!place.station) return ProblemJson(NotAStation(call.engine, place));
    return DocumentResponse(call.engine.Render(query::Mode::kTideExtremes, query::Format::kJson,
                                               place, first, days, call.today));
}

platform::HttpResponse PlacesApi(const Call& call) {
    const std::string search = call.target.Get("search");
    if (search.size() > 100)
        return ProblemJson({400, "bad-search", "a name to search is at most 100 bytes", {}});
    return DocumentResponse(call.engine.Places(search, call.today));
}

}  // namespace veruda::serve
