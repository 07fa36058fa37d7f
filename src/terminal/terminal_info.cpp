#include "terminal/terminal_info.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace veruda::terminal {

bool TerminalTypeKnown(const char* name) {
    TERMINAL* saved = cur_term;
    int status = 0;
    if (setupterm(name, -1, &status) != OK || status != 1) {
        set_curterm(saved);
        return false;
    }
    TERMINAL* probe = cur_term;
    set_curterm(saved);
    del_curterm(probe);
    return true;
}

namespace {
std::string Capability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}
}  // namespace

TerminalAbilities AbilitiesOf(const char* name) {
    TerminalAbilities abilities;
    TERMINAL* saved = cur_term;
    int status = 0;
    if (setupterm(name, -1, &status) != OK || status != 1) {
        set_curterm(saved);
        return abilities;
    }
    TERMINAL* probe = cur_term;
    abilities.known = true;
    abilities.cursorAddressing = !Capability("cup").empty();
    abilities.leaveScreen = Capability("rmcup");
    abilities.normalCursor = Capability("cnorm");
    abilities.keypadOff = Capability("rmkx");
    set_curterm(saved);
    del_curterm(probe);
    return abilities;
}

bool TerminalHasMouseKey() {
    const char* key = tigetstr(const_cast<char*>("kmous"));
    return key != nullptr && key != reinterpret_cast<const char*>(-1);
}

}  // namespace veruda::terminal
