#include "query/query.h"

namespace veruda::query {

namespace {

constexpr std::pair<Format, std::string_view> kNames[] = {
    {Format::kText, "text"}, {Format::kCsv, "csv"}, {Format::kJson, "json"},
    {Format::kIcs, "ics"},   {Format::kPng, "png"}, {Format::kPrinter, "printer"},
};

}  // namespace

std::optional<Format> ParseFormat(std::string_view word) {
    for (const auto& [format, name] : kNames)
        if (name == word) return format;
    return std::nullopt;
}

std::string_view FormatName(Format format) {
    for (const auto& [f, name] : kNames)
        if (f == format) return name;
    return "text";
}

std::vector<std::string> FormatNames(Mode mode) {
    switch (mode) {
        case Mode::kTimes:
        case Mode::kTideExtremes:
            return {"text", "csv", "json", "ics"};
        case Mode::kEvents:
        case Mode::kMonth:
        case Mode::kTideSteps:
            return {"text", "csv", "json"};
        case Mode::kChart:
            return {"text", "png"};
        case Mode::kPrint:
            return {"printer"};
        case Mode::kPlaces:
            return {"text", "csv", "json"};
    }
    return {"text"};
}

}  // namespace veruda::query
