#pragma once
// Questions to the terminal description database, kept apart because its header defines
// many short macros.
#include <string>

namespace veruda::terminal {

// True when the database describes a terminal of that name.
bool TerminalTypeKnown(const char* name);
struct TerminalAbilities {
    bool known = false;             // the database describes it
    bool cursorAddressing = false;  // it can move the cursor to a row and column ("cup")
    // Its strings to leave the alternate screen and to show the cursor normally ("" when none).
    std::string leaveScreen, normalCursor, keypadOff;
};
// What the terminal of that name can do, without taking it over.
TerminalAbilities AbilitiesOf(const char* name);

// True when the current terminal's description names a mouse key (it reports the mouse).
bool TerminalHasMouseKey();

}  // namespace veruda::terminal
