#include <gtest/gtest.h>

#include "platform/devices.h"
#include "shell/main_menu.h"
#include "shell/shell.h"
#include "support/recording_graphics_display.h"
#include "support/scripted_devices.h"
#include "textui/key_reader.h"

namespace veruda::shell {
namespace {

class ShellTest : public ::testing::Test {
  protected:
    // The devices come before the shell because members are initialised in declaration order and
    // the shell's initialiser names them.
    platform::VideoMemory video;
    platform::ScriptedKeyboard keyboard;
    platform::CountingSpeaker speaker;
    platform::FixedClock clock{{2026, 5, 21}};
    Shell shell{{video, keyboard, speaker, clock, nullptr, "", 1994}};

    // Both ends are included, so Row(7, 18, 59) gives 42 characters. The bytes are code page 437,
    // hence the hex escapes in the expected strings.
    std::string Row(int row, int first = 0, int last = 79) const {
        std::string s;
        for (int c = first; c <= last; ++c) s += static_cast<char>(video.Read(row, c).ch);
        return s;
    }
    int Attr(int row, int column) const { return video.Read(row, column).attr; }
    // The main menu entry drawn in the highlight colour.
    int Highlighted() const {
        // The eight entries stand on rows 8 to 15, inside a frame whose top is row 7. Column 19 is
        // the first cell within the frame, and -1 means that no entry is highlighted.
        for (int i = 0; i < 8; ++i)
            if (Attr(8 + i, 19) == 0x4E) return i;
        return -1;
    }
};

TEST_F(ShellTest, StartupDrawsTheBlueScreenAndTheMainMenu) {
    shell.Startup();
    EXPECT_EQ(Row(0, 0, 0), "\xC9");
    EXPECT_EQ(Row(24, 79, 79), "\xBC");
    EXPECT_EQ(Attr(0, 0), 0x1E);
    EXPECT_EQ(Attr(3, 40), 0x1E);
    // The title sits in columns 22 to 55 of the top edge: 4 past the frame's left corner at 18,
    // and 34 characters long with its two joints.
    EXPECT_EQ(Row(7, 18, 59).substr(4, 34), "\xB9 Vantreel's Veruda' Predictions \xCC");
    EXPECT_EQ(Row(7, 18, 18), "\xC9");
    EXPECT_EQ(Row(16, 59, 59), "\xBC");
    EXPECT_EQ(Attr(7, 18), 0x6E);
    EXPECT_EQ(Attr(7, 25), 0x6E);
    EXPECT_EQ(Row(8, 19, 58), " A. Pick a location for predictions     ");
    EXPECT_EQ(Row(15, 19, 58), " H. \x04 Quit/Exit/End/Abort/Stop/Escape \x04 ");
    EXPECT_EQ(Attr(8, 19), 0x70);
    // Shadow: columns 60-61 from row 8 to 17, row 17 from column 20.
    EXPECT_EQ(Attr(8, 60), 0x07);
    // The frame covers rows 7 to 16 and columns 18 to 59. Its shadow is moved one row down and two
    // columns right, so (17, 20) is dark while (17, 19) and (7, 60) keep the blue background.
    EXPECT_EQ(Attr(17, 61), 0x07);
    EXPECT_EQ(Attr(17, 20), 0x07);
    EXPECT_EQ(Attr(17, 19), 0x1E);
    EXPECT_EQ(Attr(7, 60), 0x1E);
    EXPECT_EQ(shell.Scr().TextColour(), 0x1E);
    // The first run highlights C; Esc ends it.
    keyboard.Key(textui::kEsc);
    shell.MenuLoop();
    EXPECT_TRUE(keyboard.Empty());
}

TEST_F(ShellTest, HighlightAfterEachEntry) {
    struct Case {
        char letter;
        const char* keysForTheEntry;  // what the entry's own screen is answered with
        int next;
    } cases[] = {{'A', "\x1b", 1}, {'B', "\x1b\x1b", 2}, {'C', "x", 0}, {'D', "\x1b", 2},
                 {'E', "x", 0},    {'F', "\x1b", 2},     {'G', "x", 6}};
    for (const Case& c : cases) {
        // The rule is checked twice, first in the function alone and then on the screen of a real
        // menu. For 'A' the function gets 0 and must answer 1.
        EXPECT_EQ(NextMainEntry(c.letter - 'A'), c.next) << c.letter;
        platform::VideoMemory v;
        platform::ScriptedKeyboard keys;
        Shell s({v, keys, speaker, clock, nullptr, ""});
        s.Startup();
        keys.Key(c.letter);
        keys.Type(c.keysForTheEntry);
        // The keys run out while the menu waits again: look at its highlight then.
        EXPECT_THROW(s.MenuLoop(), platform::ScriptExhausted);
        // Ends as the entry's index if one row is highlighted, -1 if none is and -2 if several
        // are, so a stale highlight left on the old row fails too.
        int shown = -1;
        for (int i = 0; i < 8; ++i)
            if (v.Read(8 + i, 19).attr == 0x4E) shown = shown == -1 ? i : -2;
        EXPECT_EQ(shown, c.next) << c.letter;
    }
}

TEST_F(ShellTest, QuitEntryAndEscBothEndWithStatusZero) {
    for (const char* keys : {"H", "h", "\x1b"}) {
        platform::VideoMemory v;
        platform::ScriptedKeyboard k;
        k.Type(keys);
        Shell s({v, k, speaker, clock, nullptr, ""});
        EXPECT_EQ(s.Run(), 0) << keys;
        EXPECT_TRUE(k.Empty());
        EXPECT_EQ(s.ConsoleMessage(), "");
    }
}

TEST_F(ShellTest, LettersBeyondHAndSideArrowsDoNothing) {
    shell.Startup();
    keyboard.Type("IZ9");
    for (int key : {textui::kLeftKey, textui::kRightKey, textui::kHome, textui::kEnd, textui::kPgUp,
                    textui::kPgDn})
        keyboard.Extended(key);
    keyboard.inputArrives = false;
    try {
        shell.MenuLoop();
        FAIL() << "the menu should still be waiting";
    } catch (const platform::ScriptExhausted&) {
    }
    // Entry 2 is C, the highlight of a first run, so none of the keys moved it or opened a screen
    // that would have changed it.
    EXPECT_EQ(Highlighted(), 2);
}

TEST_F(ShellTest, LeavingGivesBackTheUsersScreenAndCursor) {
    // Neighbouring cells differ along both rows and columns, so a screen restored one place off
    // would not compare equal.
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            video.Write(r, c, {static_cast<std::uint8_t>('a' + (r + c) % 26), 0x07});
    video.cursorRow = 12, video.cursorColumn = 34;
    const auto before = video.Cells();
    keyboard.Type("H");
    EXPECT_EQ(shell.Run(), 0);
    EXPECT_EQ(video.Cells(), before);
    EXPECT_EQ(video.cursorRow, 12);
    EXPECT_EQ(video.cursorColumn, 34);
    EXPECT_EQ(video.cursorFirst, 6);
    EXPECT_EQ(video.cursorLast, 7);
}

TEST_F(ShellTest, ChartVisitWaitsHalfASecondAndRestoresTheTextScreen) {
    shell.Startup();
    const auto before = video.Cells();
    keyboard.Type("x");  // any key but T and P leaves the chart
    shell.ChartVisit();
    // The chart's own wait before it draws, then the shell's after it closes.
    EXPECT_EQ(clock.slept, 1000);
    EXPECT_EQ(video.Cells(), before);
}

TEST_F(ShellTest, CtrlCDuringTheChartComesBackToTheMenu) {
    // A break left over from the menus is dropped; the one pressed while the chart works
    // ends it.
    struct BreakDuringChart : platform::Keyboard {
        platform::ScriptedKeyboard& keys;
        int asked = 0;
        explicit BreakDuringChart(platform::ScriptedKeyboard& k) : keys(k) {}
        bool KeyWaiting() override { return keys.KeyWaiting(); }
        int ReadByte() override { return keys.ReadByte(); }
        void WaitForInput() override { keys.WaitForInput(); }
        // The first question is answered yes, the second no and the third yes: a stale break, a
        // quiet moment, then the break that ends the chart.
        bool TakeBreak() override { return ++asked == 1 || asked == 3; }
    } breaking(keyboard);
    platform::RecordingGraphicsDisplay display;
    Devices devices{video, breaking, speaker, clock, nullptr, "", 1994};
    devices.display = &display;
    Shell s(devices);
    s.Startup();
    const auto before = video.Cells();
    s.ChartVisit();  // no key given: only the break can end the chart
    EXPECT_GE(breaking.asked, 3);
    EXPECT_EQ(display.entered, 1);
    EXPECT_EQ(display.left, 1);
    EXPECT_EQ(video.Cells(), before);
    EXPECT_GE(clock.slept, 500);
}

}  // namespace
}  // namespace veruda::shell
