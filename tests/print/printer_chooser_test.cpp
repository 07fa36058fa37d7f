#include "print/printer_chooser.h"

#include "support/recording_keyboard.h"
#include "support/text_screen_fixture.h"

namespace veruda::print {
namespace {

using testing::TextScreenTest;
using textui::kEsc;
using textui::kRightKey;

class PrinterChooserTest : public TextScreenTest {
  public:
    PrinterChoice choice;
    calendar::DateState dates{1994};
    void SetUp() override {
        menus.SetMenuColours(0x70, 0x6E, 0x4E);
        dates.date = {2, 15, dates.FirstWeekday(2)};
    }
    // Runs the chooser; the screen as the last key is read is kept in `seen`.
    void Choose() {
        testing::RecordingKeyboard recorder(keyboard, video);
        textui::KeyReader reader(recorder, mouse);
        textui::MenuTable table(windows, reader);
        table.SetMenuColours(0x70, 0x6E, 0x4E);
        PrinterChooser chooser(table, choice, dates);
        chooser.ChoosePrinter();
        if (!recorder.shots.empty()) seen = recorder.shots.back();
    }
    std::string SeenRow(int row, int first, int last) const {
        std::string s;
        for (int c = first; c <= last; ++c) s += static_cast<char>(seen[row * 80 + c].ch);
        return s;
    }
    std::array<platform::Cell, 2000> seen{};
};

TEST_F(PrinterChooserTest, SixPagesSideBySideAndEscClosesThemAll) {
    Fill('x', 0x1E);
    const auto before = Snapshot();
    for (int i = 0; i < 5; ++i) keyboard.Extended(kRightKey);
    keyboard.Key(kEsc);
    Choose();
    for (int page = 0; page < 6; ++page) EXPECT_EQ(SeenRow(0, 9 * page, 9 * page), "\xDA") << page;
    EXPECT_EQ(SeenRow(1, 46, 57), " A. TI 850  ");
    EXPECT_EQ(SeenRow(15, 45, 45), "\xC0");  // the last page holds 14 printers
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(choice.printerIndex, 46);
    EXPECT_EQ(choice.portName, "LPT1");
}

TEST_F(PrinterChooserTest, ChoosingAPrinterAndAPortStoresThem) {
    for (int i = 0; i < 5; ++i) keyboard.Extended(kRightKey);
    keyboard.Type("NF");  // Toshiba PageLaser 12, COM2
    Choose();
    EXPECT_EQ(choice.printerIndex, 123);
    EXPECT_EQ(choice.portName, "COM2");
    EXPECT_EQ(PrinterName(123).substr(0, 20), "Toshiba PageLaser 12");

    keyboard.Type("BJ");  // page 0 entry B, then the dated file
    Choose();
    EXPECT_EQ(choice.printerIndex, 1);
    EXPECT_EQ(choice.portName, "F0315.DAT");
}

TEST_F(PrinterChooserTest, EscInThePortListReturnsToTheSameHighlightedPrinter) {
    keyboard.Extended(textui::kDown);
    keyboard.Extended(textui::kDown);
    keyboard.Key(textui::kEnter);
    keyboard.Key(kEsc);  // leaves the port list
    keyboard.Key(kEsc);  // leaves the printers
    Choose();
    EXPECT_EQ(seen[3 * 80 + 1].attr, 0x4E);  // entry C highlighted again
    EXPECT_EQ(choice.printerIndex, 46);
    // Left on the first page does nothing; Left from page 1 returns to page 0.
    keyboard.Extended(textui::kLeftKey);
    keyboard.Extended(kRightKey);
    keyboard.Extended(textui::kLeftKey);
    keyboard.Type("A");
    keyboard.Type("A");
    Choose();
    EXPECT_EQ(choice.printerIndex, 0);
    EXPECT_EQ(choice.portName, "LPT1");
}

}  // namespace
}  // namespace veruda::print
