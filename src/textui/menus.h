#pragma once
// Menus and pick lists: a column of lettered entries in a shadowed window, chosen with the
// arrows, Enter, the letters or the mouse.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "textui/key_reader.h"
#include "textui/windows.h"

namespace veruda::textui {

struct Menu {
    int count = 0;  // 0 marks a free slot
    int current = 0;
    int window = -1;
    int previous = 0;
    std::vector<int> hotKeys;
    std::vector<std::string> texts;
    // Letters that end the menu with a result of their own instead of choosing an entry.
    std::vector<std::pair<int, int>> extraKeys;
};

struct MenuColours {
    int entry = 0x1F;
    int frame = 0x71;
    int highlight = 0x31;
};

// RunMenu results besides an entry index.
inline constexpr int kMenuEsc = -1;
inline constexpr int kMenuRight = -2;
inline constexpr int kMenuLeft = -3;
// The first result an extra key may have (SetExtraKeys).
inline constexpr int kExtraKey = 100;
// A start value at or above this preselects entry (start - kPreselect).
inline constexpr int kPreselect = 25;
// The start value for arrow mode with entry n highlighted.
constexpr int ArrowMode(int entry) {
    return -entry - 1;
}

// Attributes of the arrow indicator: a move that is possible blinks bright.
inline constexpr int kArrowOn = 0xEE;
inline constexpr int kArrowOff = 0x6F;

class MenuTable {
  public:
    static constexpr int kSlots = 10;
    static constexpr int kMaxEntries = 24;

    MenuTable(WindowStack& windows, KeyReader& keys) : windows_(windows), keys_(keys) {}

    void SetMenuColours(int entry, int frame, int highlight) {
        colours_ = {entry, frame, highlight};
    }
    const MenuColours& Colours() const { return colours_; }

    int BuildMenu(int top, int left, std::string_view title, int count,
                  const std::vector<std::string>& texts, int style);
    int RunMenu(int menu, int start);
    // Upper-case letters that RunMenu answers with their result (kExtraKey and up), leaving
    // the highlight where it is; letters of entries keep choosing them.
    void SetExtraKeys(int menu, std::vector<std::pair<int, int>> keys);
    void CloseMenu(int menu);
    int MenuWindow(int menu) const { return IsBuilt(menu) ? table_[menu].window : -1; }
    // False for a slot number that names no menu (a BuildMenu that failed gives -1).
    bool IsBuilt(int menu) const { return menu >= 0 && menu < kSlots && table_[menu].count > 0; }
    void DrawMenuEntry(int menu, int entry, bool highlighted);
    void MoveMenuHighlight(int menu, int entry, bool downward);
    const Menu& At(int menu) const { return table_[menu]; }
    // The arrow indicator on the menu's bottom border: a left arrow at the column and a right
    // arrow seven columns on, each bright when that move is possible.
    void DrawArrowIndicator(int menu, int column, bool leftPossible, bool rightPossible);

    WindowStack& Windows() { return windows_; }
    KeyReader& Keys() { return keys_; }

  private:
    WindowStack& windows_;
    KeyReader& keys_;
    MenuColours colours_;
    std::array<Menu, kSlots> table_{};
};

}  // namespace veruda::textui
