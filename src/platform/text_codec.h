#pragma once
// Text as the outside world takes it: the program's code-page-437 bytes as UTF-8, and a text
// as a quoted JSON string.
#include <string>
#include <string_view>

namespace veruda::platform {

std::string Cp437ToUtf8(std::string_view text);

// UTF-8 as code-page-437 bytes for the text screen: ASCII as it is, every character the code
// page has as its byte, anything else (and malformed UTF-8) as `missing`.
std::string Utf8ToCp437(std::string_view text, char missing = '?');

// The text between double quotes, with quotes, backslashes and control characters escaped.
std::string JsonQuoted(std::string_view text);

}  // namespace veruda::platform
