#include "serve/api.h"

#include "platform/civil_calendar.h"
#include "platform/text_codec.h"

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
