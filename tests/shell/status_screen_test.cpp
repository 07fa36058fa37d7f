/*
 * Checks the text, columns and colours a StatusScreen puts on the text screen by reading rows and
 * attributes back. The fixture selects a place and a date before each test, and the expected
 * strings follow from them. Two tests draw with the fixture's own status object. The information
 * test builds another on a keyboard that copies rows when polled, because the window is gone once
 * the call returns.
 */
#include "shell/status_screen.h"

#include "support/text_screen_fixture.h"

namespace veruda::shell {
namespace {

using testing::TextScreenTest;

class StatusScreenTest : public TextScreenTest {
  public:
    places::Locations locations;
    calendar::DateState dates{1994};
    print::PrinterChoice printer;
    // Members are built in declaration order, so the objects passed here must stay declared above.
    // SetUp fills them later, so the expected texts need them read at drawing time.
    StatusScreen status{menus, locations, dates, printer};
    void SetUp() override {
        locations.selection = {13, 0, 5};
        locations.LoadCurrentPlace();
        // Months count from 0 and days from 1: {6, 5} appears as July 5.
        dates.date = {6, 5, dates.FirstWeekday(6)};
    }
    // The text between the two pointer characters of a status row.
    std::string Between(int row) const {
        const std::string r = Row(row);
        const auto a = r.find('\x10'), b = r.find('\x11');
        // A missing pointer gives an empty string, so the comparison fails instead of substr
        // throwing.
        return a == std::string::npos || b == std::string::npos ? "" : r.substr(a + 1, b - a - 1);
    }
};

TEST_F(StatusScreenTest, TheFourBoxedLines) {
    status.DrawStatusScreen();
    status.DrawPrinterLine();
    EXPECT_EQ(Between(2), " Predictions for Mobile, Mobile River on July 5, 1994 ");
    EXPECT_NE(Row(5).find(" Alabama Gulf Coast, Alabama "), std::string::npos);
    // The literal is split after each \xF8 because the digits that follow would otherwise join the
    // hex escape.
    EXPECT_NE(Row(22).find(" Located 30\xF8"
                           "41' N, 88\xF8"
                           "02' W; Time Zone 6 "),
              std::string::npos);
    EXPECT_EQ(Between(19), " Printer output styled for Epson MX-80 \xAF LPT1 ");
    const std::string printerLine = " \x10 Printer output styled for Epson MX-80 \xAF LPT1 \x11 ";
    // Here n is 50, so the text fills columns 15 to 64 and the box's left edge is column 14.
    const int n = static_cast<int>(printerLine.size());
    EXPECT_EQ(Row(19, (80 - n) / 2, (80 - n) / 2 + n - 1), printerLine);
    EXPECT_EQ(Attr(19, (80 - n) / 2), 0x6F);
    EXPECT_EQ(Attr(19, (80 - n) / 2 - 1), 0x1E);
    EXPECT_EQ(Row(18, (80 - n) / 2 - 1, (80 - n) / 2 - 1), "\xD5");
}

TEST_F(StatusScreenTest, BoxedLineGeometryAndColoursLeftBehind) {
    video.Write(1, 0, {0xBA, 0x1E});
    status.DrawBoxedLine(std::string(40, 'x'), 10);
    EXPECT_EQ(Row(10, 20, 59), std::string(40, 'x'));
    EXPECT_EQ(Row(9, 19, 19), "\xD5");
    EXPECT_EQ(Row(11, 60, 60), "\xBE");
    EXPECT_EQ(Row(10, 1, 18), std::string(18, ' '));
    EXPECT_EQ(Attr(10, 1), 0x1E);
    // A window opened now, without setting colours, takes 0x1E.
    const int w = windows.OpenWindow(3, 3, 6, 30, 1);
    EXPECT_EQ(windows.At(w).textAttr, 0x1E);
    EXPECT_EQ(windows.At(w).frameAttr, 0x1E);
}

TEST_F(StatusScreenTest, InformationWindowWaitsForOneKey) {
    // A non-blank background makes anything the closed window fails to restore show up in the
    // snapshot.
    Fill('s', 0x1E);
    const auto before = Snapshot();
    // Copies the rows while the window is still open, then reports a key so that the wait ends.
    struct Peek : platform::Keyboard {
        StatusScreenTest& t;
        // The second line is 78 characters long and wraps in the 76 columns: the last line
        // stands on row 14.
        std::string row2, row13, row17, bottom;
        explicit Peek(StatusScreenTest& test) : t(test) {}
        bool KeyWaiting() override {
            row2 = t.Row(2, 2, 77);
            row13 = t.Row(14, 2, 77);
            row17 = t.Row(17, 2, 77);
            bottom = t.Row(23, 1, 78);
            return true;
        }
        int ReadByte() override { return ' '; }
        void WaitForInput() override {}
        bool TakeBreak() override { return false; }
    } peek(*this);
    textui::KeyReader reader(peek, mouse);
    textui::MenuTable table(windows, reader);
    StatusScreen s(table, locations, dates, printer);
    s.ShowInformation();
    EXPECT_EQ(peek.row2.substr(0, 59),
              std::string(19, ' ') + "Welcome to Vantreel's Veruda' Prediction");
    EXPECT_EQ(peek.row13.substr(0, 46), std::string(27, ' ') + "Good Luck Veruda' !");
    const std::string label = "<<< Strike a key when ready to proceed >>>";
    const auto at = peek.bottom.find(label);
    ASSERT_NE(at, std::string::npos);
    // bottom starts at column 1, hence the added 1; the 42-character label gives (79 - 42) / 2 =
    // 18, so column 19.
    EXPECT_EQ(1 + static_cast<int>(at), 1 + (76 + 3 - static_cast<int>(label.size())) / 2);
    EXPECT_EQ(Snapshot(), before);
    // The 1994 window has nothing under its last line; the current edition names the
    // command-line commands there.
    EXPECT_EQ(peek.row17.find_first_not_of(' '), std::string::npos) << peek.row17;
    s.ShowInformation(true);
    EXPECT_EQ(peek.row13.substr(0, 46), std::string(27, ' ') + "Good Luck Veruda' !");
    EXPECT_NE(peek.row17.find("veruda events, times, month, tide, places, chart, print"),
              std::string::npos)
        << peek.row17;
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace veruda::shell
