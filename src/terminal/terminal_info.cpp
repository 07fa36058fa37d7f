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

bool TerminalHasMouseKey() {
    const char* key = tigetstr(const_cast<char*>("kmous"));
    return key != nullptr && key != reinterpret_cast<const char*>(-1);
}

}  // namespace veruda::terminal
