#pragma once
// Text from outside (arguments, environment values, file contents, names) made safe to show
// on a terminal: nothing in it can move the cursor, set the window's title or clear the
// screen.
#include <string>
#include <string_view>

namespace veruda::platform {

// The text with every control character shown instead of sent: C0 controls but newline and
// tab, DEL and the C1 controls (U+0080-U+009F) as \e (escape) or \xHH, and every byte that
// is not part of valid UTF-8 as \xHH. Everything else, UTF-8 letters included, is unchanged.
// JSON, CSV and HTML escape by their own rules.
std::string TerminalSafe(std::string_view text);

}  // namespace veruda::platform
