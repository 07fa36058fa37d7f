#pragma once
// Questions to the terminal description database, kept apart because its header defines
// many short macros.
namespace veruda::terminal {

// True when the database describes a terminal of that name.
bool TerminalTypeKnown(const char* name);
// True when the current terminal's description names a mouse key (it reports the mouse).
bool TerminalHasMouseKey();

}  // namespace veruda::terminal
