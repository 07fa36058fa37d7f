#pragma once
// What every handler of the router gets, and the responses they give.
#include <string>
#include <string_view>

#include "astro/day_events.h"
#include "platform/http_message.h"
#include "serve/engine.h"
#include "serve/target.h"

namespace veruda::serve {

struct Call {
    const Engine& engine;
    const platform::HttpRequest& request;
    const Target& target;
    platform::CivilDate today;

    // The request's header, by name in any case; empty when absent.
    std::string Header(std::string_view name) const;
};

platform::HttpResponse HtmlResponse(int status, std::string html);
platform::HttpResponse JsonResponse(int status, std::string json);
platform::HttpResponse Redirect(const std::string& location);
// A problem as a page (with the suggestions as links and the picker) or as JSON:
// {"error":{"status":404,"code":"unknown-place","message":"...","suggestions":[{"name":..,
// "slug":..,"url":..}]}}
platform::HttpResponse ProblemPage(const Problem& problem);
platform::HttpResponse ProblemJson(const Problem& problem);

// "/place/prattville/2027-03-14": the stable address of a place's page; tail is what follows
// the place ("2027-03-14", "2027-03", "2027-03-14/week").
std::string PlacePath(std::string_view slug, std::string_view tail = "");
// Where a suggestion links: its own path, else its place's page.
std::string LinkOf(const Suggestion& suggestion);

}  // namespace veruda::serve
