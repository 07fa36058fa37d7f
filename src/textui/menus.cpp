#include "textui/menus.h"

#include "platform/ascii.h"

#include <algorithm>
#include <cctype>

namespace veruda::textui {

namespace {
constexpr int kUnselectable = 1;
}

int MenuTable::BuildMenu(int top, int left, std::string_view title, int count,
                         const std::vector<std::string>& texts, int style) {
    int slot = 0;
    while (slot < kSlots && table_[slot].count != 0) ++slot;
    if (slot == kSlots) return -1;
    count = std::clamp(count, 0, std::min<int>(kMaxEntries, static_cast<int>(texts.size())));
    if (count == 0) return -1;

    std::size_t longest = 0;
    for (int i = 0; i < count; ++i) longest = std::max(longest, texts[i].size());
    const int width = std::max(20, static_cast<int>(longest) + 5);

    Menu menu;
    menu.hotKeys.resize(count);
    menu.texts.resize(count);
    for (int i = 0; i < count; ++i) {
        const std::string& text = texts[i];
        if (!text.empty() && text[0] == '-' && style != 0) {
            menu.hotKeys[i] = kUnselectable;
            menu.texts[i] = text;
            continue;
        }
        std::string_view body = text;
        bool disabled = false;
        if (!body.empty() && body[0] == '#') {
            body.remove_prefix(1);
            disabled = true;
        }
        std::string padded;
        PadText(body, padded, width - 4);
        menu.texts[i] = std::string(" ") + static_cast<char>('A' + i) + ". " + padded;
        menu.hotKeys[i] = disabled ? kUnselectable : 'A' + i;
    }

    Screen& screen = windows_.Scr();
    screen.SetColours(colours_.entry, colours_.frame);
    const int w =
        style != 0
            ? windows_.OpenShadowedWindow(top, left, top + count + 1, left + width + 1, style)
            : windows_.OpenShadowedWindow(top, left, top + count - 1, left + width - 1, style);
    if (w < 0) return -1;
    menu.window = w;
    if (style != 0 && !title.empty()) windows_.WindowTopLabel(w, title, kCentred);
    for (int i = 0; i < count; ++i) {
        if (menu.hotKeys[i] == kUnselectable && !menu.texts[i].empty() && menu.texts[i][0] == '-') {
            windows_.WindowDivider(w, i);
        } else {
            windows_.WindowGoto(w, i, 0);
            screen.PutText(menu.texts[i], static_cast<std::uint8_t>(colours_.entry));
        }
    }
    menu.count = count;
    menu.current = 0;
    menu.previous = 0;
    table_[slot] = std::move(menu);
    return slot;
}

void MenuTable::DrawMenuEntry(int m, int entry, bool highlighted) {
    if (!IsBuilt(m)) return;
    Menu& menu = table_[m];
    if (entry < 0 || entry >= menu.count) return;
    // A separator keeps its divider line.
    if (menu.hotKeys[entry] == kUnselectable && !menu.texts[entry].empty() &&
        menu.texts[entry][0] == '-')
        return;
    windows_.WindowGoto(menu.window, entry, 0);
    windows_.Scr().PutText(
        menu.texts[entry],
        static_cast<std::uint8_t>(highlighted ? colours_.highlight : colours_.entry));
}

void MenuTable::MoveMenuHighlight(int m, int n, bool downward) {
    if (!IsBuilt(m)) return;
    Menu& menu = table_[m];
    DrawMenuEntry(m, menu.previous, false);
    // Callers guarantee one choosable entry; the bound keeps a bad list from looping forever.
    for (int tries = 0;
         tries <= menu.count && (n < 0 || n >= menu.count || menu.hotKeys[n] == kUnselectable);
         ++tries) {
        if (downward)
            n = (n + 1 >= menu.count || n < 0) ? 0 : n + 1;
        else
            n = (n - 1 < 0 || n >= menu.count) ? menu.count - 1 : n - 1;
    }
    menu.current = menu.previous = n;
    DrawMenuEntry(m, n, true);
}

int MenuTable::RunMenu(int m, int start) {
    if (!IsBuilt(m)) return kMenuEsc;
    Menu& menu = table_[m];
    const bool arrowMode = start < 0;
    const bool preselect = start >= kPreselect;
    int s = arrowMode ? -start - 1 : preselect ? start - kPreselect : start;
    if (s < 0 || s >= menu.count) s = 0;
    Screen& screen = windows_.Scr();
    screen.HideCursor();
    MoveMenuHighlight(m, s, true);
    keys_.MouseState().event.condition = 0;
    int presetLetter = 'A' + s;
    int guard = 0;
    for (;;) {
        int key;
        bool extended;
        if (preselect) {
            key = presetLetter;
            extended = false;
        } else {
            key = keys_.ReadKey(true);
            extended = keys_.ExtendedKey();
        }
        if (!preselect && !extended && key == kEsc) {
            DrawMenuEntry(m, menu.current, false);
            menu.current = -1;
            break;
        }
        if (extended) {
            if (key == kUp) {
                MoveMenuHighlight(m, menu.current == 0 ? menu.count - 1 : menu.current - 1, false);
            } else if (key == kDown) {
                MoveMenuHighlight(m, menu.current == menu.count - 1 ? 0 : menu.current + 1, true);
            } else if ((key == kRightKey || key == kLeftKey) && arrowMode) {
                return key == kRightKey ? kMenuRight : kMenuLeft;
            }
            continue;
        }
        if (key == kEnter) break;
        const int letter = platform::AsciiUpper(key);
        const auto hit = std::find(menu.hotKeys.begin(), menu.hotKeys.end(), letter);
        if (hit != menu.hotKeys.end()) {
            menu.current = static_cast<int>(hit - menu.hotKeys.begin());
            break;
        }
        for (const auto& [extra, result] : menu.extraKeys) {
            if (extra != letter) continue;
            screen.NormalCursor();
            return result;
        }
        if (preselect) {
            presetLetter = presetLetter >= 'Z' ? 'A' : presetLetter + 1;
            // No choosable entry at all cannot happen for a valid list; stop rather than spin.
            if (++guard > 26) {
                menu.current = -1;
                break;
            }
        }
    }
    if (menu.current != -1) MoveMenuHighlight(m, menu.current, true);
    screen.NormalCursor();
    return menu.current;
}

void MenuTable::DrawArrowIndicator(int m, int column, bool leftPossible, bool rightPossible) {
    if (!IsBuilt(m)) return;
    Screen& screen = windows_.Scr();
    const int row = windows_.At(table_[m].window).bottom;
    screen.SetCursor(row, column);
    screen.PutChar(0x1B, static_cast<std::uint8_t>(leftPossible ? kArrowOn : kArrowOff));
    screen.SetCursor(row, column + 7);
    screen.PutChar(0x1A, static_cast<std::uint8_t>(rightPossible ? kArrowOn : kArrowOff));
    screen.SetCursor(30, 0);
}

void MenuTable::SetExtraKeys(int m, std::vector<std::pair<int, int>> keys) {
    if (IsBuilt(m)) table_[m].extraKeys = std::move(keys);
}

void MenuTable::CloseMenu(int m) {
    if (!IsBuilt(m)) return;
    Menu& menu = table_[m];
    if (menu.count == 0) return;
    windows_.CloseShadowedWindow(menu.window);
    menu = Menu{};
}

}  // namespace veruda::textui
