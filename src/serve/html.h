#pragma once
// The frame every page shares, and the files compiled into the program: the style sheet and
// the icon. Pages are plain HTML that works without scripts; the style sheet makes them
// readable from a 360-pixel phone to a desktop, light or dark as the browser prefers.
#include <string>
#include <string_view>

namespace veruda::serve {

// The whole document. title is text (escaped here); body is HTML already escaped by its
// maker.
std::string PageHtml(std::string_view title, std::string_view body);

// The picker's form: a place and, optionally, a day.
std::string PlaceForm(std::string_view place = "", std::string_view date = "");

std::string_view StyleSheet();
std::string_view IconSvg();

}  // namespace veruda::serve
