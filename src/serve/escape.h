#pragma once
// Text from a request or a place's name on its way into a page, a URL or the access log.
#include <string>
#include <string_view>

namespace veruda::serve {

// &, <, >, " and ' as character references: safe in element content and quoted attributes.
std::string HtmlEscape(std::string_view text);

// Every byte but A-Z a-z 0-9 - . _ ~ as %XX: one path segment or query value.
std::string PercentEncode(std::string_view text);

// Printable ASCII as it is; quote and backslash with a backslash, anything else as \xNN;
// at most maxBytes of the input are shown, then "...".
std::string LogEscape(std::string_view text, std::size_t maxBytes = 512);

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);

}  // namespace veruda::serve
