/*
 * Builds the responses handlers return, and the links inside them. HTML and JSON each go through
 * one function that attaches the common headers, and redirects and problem reports are built on
 * top of those two. Problem pages and problem JSON take their links from the same helper, so both
 * point a suggestion to the same address.
 */
#include "serve/exchange.h"

#include <cctype>

#include "platform/text_codec.h"
#include "serve/escape.h"
#include "serve/html.h"

namespace veruda::serve {

namespace {

// Equal lengths are checked first, so indexing b by a's positions stays in range. The casts matter
// because std::tolower is undefined for negative values.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The policy starts from nothing and allows only same-origin stylesheets, images and form targets,
// so a page that gains a script or an inline style needs a change here too.
platform::HttpHeaders CommonHeaders() {
    return {{"X-Content-Type-Options", "nosniff"},
            {"Content-Security-Policy",
             "default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; "
             "base-uri 'none'; frame-ancestors 'none'"},
            {"Referrer-Policy", "no-referrer"}};
}

}  // namespace

std::string Call::Header(std::string_view name) const {
    for (const auto& [key, value] : request.headers)
        if (SameName(key, name)) return value;
    return {};
}

// The slug is encoded but the tail is not, so "32.47,-86.46" becomes "32.47%2C-86.46" while the
// slash in "2027-03-14/week" still separates segments.
std::string PlacePath(std::string_view slug, std::string_view tail) {
    std::string path = "/place/" + PercentEncode(slug);
    if (!tail.empty()) {
        path += '/';
        path += tail;
    }
    return path;
}

platform::HttpResponse HtmlResponse(int status, std::string html) {
    return {status, "text/html; charset=utf-8", CommonHeaders(), std::move(html)};
}

platform::HttpResponse JsonResponse(int status, std::string json) {
    // The empty test guards back(), which is undefined on an empty string.
    if (json.empty() || json.back() != '\n') json += '\n';
    platform::HttpResponse response{status, "application/json", CommonHeaders(), std::move(json)};
    // Lets scripts on other origins read the JSON; HTML responses don't carry this header.
    response.headers.emplace_back("Access-Control-Allow-Origin", "*");
    return response;
}

platform::HttpResponse Redirect(const std::string& location) {
    platform::HttpResponse response = HtmlResponse(
        302, PageHtml("Moved", "<p><a href=\"" + HtmlEscape(location) + "\">Go on</a></p>\n"));
    // The header takes the location unescaped, unlike the link in the body, so it must already be
    // a valid URL.
    response.headers.emplace_back("Location", location);
    return response;
}

std::string LinkOf(const Suggestion& suggestion) {
    return suggestion.path.empty() ? PlacePath(suggestion.slug) : suggestion.path;
}

platform::HttpResponse ProblemPage(const Problem& problem) {
    std::string body = "<div class=\"problem\"><h1>" + HtmlEscape(problem.message) + "</h1>\n";
    if (!problem.suggestions.empty()) {
        body += "<p>Perhaps one of these:</p>\n<ul class=\"places\">\n";
        for (const Suggestion& s : problem.suggestions)
            body += "<li><a href=\"" + HtmlEscape(LinkOf(s)) + "\">" + HtmlEscape(s.Label()) +
                    "</a></li>\n";
        body += "</ul>\n";
    }
    body += "</div>\n" + PlaceForm();
    return HtmlResponse(problem.status, PageHtml(problem.message, body));
}

platform::HttpResponse ProblemJson(const Problem& problem) {
    std::string json = "{\"error\":{\"status\":" + std::to_string(problem.status) +
                       ",\"code\":" + platform::JsonQuoted(problem.code) +
                       ",\"message\":" + platform::JsonQuoted(problem.message) +
                       ",\"suggestions\":[";
    for (std::size_t i = 0; i < problem.suggestions.size(); ++i) {
        const Suggestion& s = problem.suggestions[i];
        // A comma goes before every item but the first, so no suggestions leaves a valid empty
        // array.
        if (i) json += ',';
        json += "{\"name\":" + platform::JsonQuoted(s.Label()) +
                ",\"slug\":" + platform::JsonQuoted(s.slug) +
                ",\"url\":" + platform::JsonQuoted(LinkOf(s)) + "}";
    }
    json += "]}}";
    return JsonResponse(problem.status, json);
}

}  // namespace veruda::serve
