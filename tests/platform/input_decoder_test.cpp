#include "platform/input_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace veruda::platform {
namespace {

// Appends each part in turn (a chain of "literal" + std::string makes GCC 12 warn falsely,
// -Wrestrict, at -O3).
template <typename... Parts>
void Append(std::string& out, const Parts&... parts) {
    (out.append(parts), ...);
}

// Events written compactly: "97" a plain key, "0:72" an extended key, "M0,10,5" a mouse
// press or motion and "m..." a release, "DA:62,4", "W800x600", "C8x16", "G:i=31;OK".
std::string Show(const std::vector<InputEvent>& events) {
    using std::to_string;
    std::string out;
    for (const InputEvent& e : events) {
        if (!out.empty()) out += ' ';
        switch (e.type) {
            case InputEvent::Type::kKey:
                Append(out, e.extended ? "0:" : "", to_string(e.code));
                break;
            case InputEvent::Type::kMouse:
                Append(out, e.release ? "m" : "M", to_string(e.code), ",", to_string(e.x), ",",
                       to_string(e.y));
                break;
            case InputEvent::Type::kDeviceAttributes:
                out += "DA:";
                for (std::size_t i = 0; i < e.params.size(); ++i)
                    Append(out, i ? "," : "", to_string(e.params[i]));
                break;
            case InputEvent::Type::kWindowPixels:
            case InputEvent::Type::kCellPixels:
                Append(out, e.type == InputEvent::Type::kWindowPixels ? "W" : "C", to_string(e.x),
                       "x", to_string(e.y));
                break;
            case InputEvent::Type::kGraphicsReply:
                Append(out, "G:", e.text);
                break;
        }
    }
    return out;
}

// The bytes arrive together; then the terminal stays quiet.
std::string Decode(std::string_view bytes) {
    InputDecoder decoder;
    std::vector<InputEvent> events = decoder.Feed(bytes, 1000);
    for (const InputEvent& e : decoder.Flush(1000 + InputDecoder::kEscDelayMs)) events.push_back(e);
    EXPECT_EQ(decoder.PendingMs(2000), -1) << bytes;
    return Show(events);
}

struct Case {
    std::string bytes;
    const char* events;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string shown;
        for (unsigned char b : c.bytes)
            shown += b >= 0x20 && b < 0x7F ? std::string(1, static_cast<char>(b))
                                           : "\\x" + std::to_string(b);
        EXPECT_EQ(Decode(c.bytes), c.events) << shown;
    }
}

TEST(InputDecoder, PlainKeysEscAndAlt) {
    Check({
        {"a", "97"},
        {"Z", "90"},
        {"\r", "13"},
        {"\n", "13"},
        {"\x7f", "8"},  // Backspace from both codes terminals use
        {"\b", "8"},
        {"\t", "9"},
        {"\x03", "3"},
        {std::string(1, '\0'), "0:3"},  // Ctrl+@ as the PC reports it
        {"\x1b", "27"},
        {"\x1b\x1b", "27 27"},
        {"\x1bx", "0:45"},
        {"\x1bX", "0:45"},
        {"\x1b"
         "a",
         "0:30"},
        {"\x1bz", "0:44"},
        {"\x1bi", "0:23"},
        {"\x1bO", "0:24"},  // Alt+O: "ESC O" with nothing after it
        {"\x1b"
         "1",
         "27 49"},
        {"\x1b\r", "27 13"},
        {"\x1b\x7f", "27 8"},
        {"\xc3\xa9", "130"},  // é in code page 437
        {"\xc3\xa4x", "132 120"},
        {"\xe2\x82\xac", ""},  // no code-page-437 byte
        {"\xff"
         "a",
         "97"},
        {"\xc3", ""},
        {"\xc3"
         "a",
         "97"},
        {"\xe0\x80\xaf", ""},  // an overlong form
    });
}

TEST(InputDecoder, CursorKeysInBothModesWithModifiers) {
    Check({
        {"\x1b[A", "0:72"},
        {"\x1b[B", "0:80"},
        {"\x1b[D", "0:75"},
        {"\x1b[C", "0:77"},
        {"\x1bOA", "0:72"},
        {"\x1bOB", "0:80"},
        {"\x1bOD", "0:75"},
        {"\x1bOC", "0:77"},
        {"\x1b[H", "0:71"},
        {"\x1bOH", "0:71"},
        {"\x1b[1~", "0:71"},
        {"\x1b[7~", "0:71"},
        {"\x1b[F", "0:79"},
        {"\x1bOF", "0:79"},
        {"\x1b[4~", "0:79"},
        {"\x1b[8~", "0:79"},
        {"\x1b[5~", "0:73"},
        {"\x1b[6~", "0:81"},
        {"\x1b[2~", "0:82"},
        {"\x1b[3~", "0:83"},
        {"\x1b[E", "0:76"},
        {"\x1b[G", "0:76"},
        {"\x1b[1;5D", "0:115"},
        {"\x1b[1;5C", "0:116"},
        {"\x1b[1;5H", "0:119"},
        {"\x1b[1;5F", "0:117"},
        {"\x1b[5;5~", "0:132"},
        {"\x1b[6;5~", "0:118"},
        {"\x1b[1;5A", "0:141"},
        {"\x1b[1;5B", "0:145"},
        {"\x1b[1;3D", "0:155"},
        {"\x1b[1;3C", "0:157"},
        {"\x1b[1;3A", "0:152"},
        {"\x1b[1;3B", "0:160"},
        {"\x1bO5D", "0:115"},
        {"\x1bO1;5C", "0:116"},
        // rxvt's Ctrl forms
        {"\x1bOd", "0:115"},
        {"\x1bOc", "0:116"},
        {"\x1bOa", "0:141"},
        {"\x1bOb", "0:145"},
        {"\x1b[5^", "0:132"},
        {"\x1b[6^", "0:118"},
        {"\x1b[7^", "0:119"},
        {"\x1b[8^", "0:117"},
        // the application keypad
        {"\x1bOM", "13"},
        {"\x1bOk", "43"},
        {"\x1bOw", "0:71"},
        {"\x1bOu", "0:76"},
        {"\x1bOs", "0:81"},
        // combinations the program has no code for are dropped whole
        {"\x1b[1;2Dx", "120"},
        {"\x1b[3;5~x", "120"},
        {"\x1b[1;6Dx", "120"},
        {"\x1b[1;7Ax", "120"},
        {"\x1b[Zx", "120"},
        {"\x1b[dx", "120"},
        {"\x1b[2$x", "120"},
        {"\x1b[7@x", "120"},
        {"\x1b[2Ax", "120"},
        {"\x1b[1;5;1Dx", "120"},
        {"\x1bO2;5Dx", "120"},
    });
}

TEST(InputDecoder, FunctionKeysInTheirFormsAndSequencesInARow) {
    Check({
        {"\x1bOP", "0:59"},    {"\x1bOQ", "0:60"},
        {"\x1bOR", "0:61"},    {"\x1bOS", "0:62"},
        {"\x1b[11~", "0:59"},  {"\x1b[12~", "0:60"},
        {"\x1b[13~", "0:61"},  {"\x1b[14~", "0:62"},
        {"\x1b[15~", "0:63"},  {"\x1b[[A", "0:59"},
        {"\x1b[[B", "0:60"},   {"\x1b[[E", "0:63"},
        {"\x1b[17~", "0:64"},  {"\x1b[18~", "0:65"},
        {"\x1b[19~", "0:66"},  {"\x1b[20~", "0:67"},
        {"\x1b[21~", "0:68"},  {"\x1b[23~", "0:133"},
        {"\x1b[24~", "0:134"}, {"\x1b[25~x", "120"},
        {"\x1b[1;2Px", "120"}, {"\x1b[15;5~x", "120"},
        {"\x1b[[Zx", "120"},   {"\x1b[A\x1bOB\x1b[1;5Dq\x1b[24~", "0:72 0:80 0:115 113 0:134"},
    });
}

TEST(InputDecoder, MouseReportsInTheirForms) {
    Check({
        {"\x1b[<0;10;5M", "M0,10,5"},
        {"\x1b[<0;10;5m", "m0,10,5"},
        {"\x1b[<35;30;12M", "M35,30,12"},
        {"\x1b[<2;1;1M\x1b[<2;1;1m", "M2,1,1 m2,1,1"},
        {"\x1b[<64;5;5M", "M64,5,5"},
        {"\x1b[<0;1234;567M", "M0,1234,567"},  // the pixel form reads the same
        {"\x1b[<0;99999999999;5M", "M0,9999999,5"},
        // the X10 form, whose release names no button
        {"\x1b[M\"*%\x1b[M#*%", "M2,10,5 m2,10,5"},
        {"\x1b[MC*%", "M35,10,5"},
        // malformed reports are dropped whole
        {"\x1b[<" + std::string(32, ';') + "7Mx", "120"},
        {"\x1b[<0;10Mx", "120"},
        {"\x1b[<0;10;5;7Mx", "120"},
        {"\x1b[<0;;5Mx", "120"},
        {"\x1b[<0;10;5", ""},
        {"\x1b[M\"", ""},
        {"\x1b[M \x03!x", "3 33 120"},  // cut off by a control byte, read as itself
        {"\x1b[M\x1b[Ax", "0:72 120"},
    });
}

TEST(InputDecoder, RepliesAreNeverKeys) {
    Check({
        {"\x1b[?64;1;2;6;9;15;18;21;22c", "DA:64,1,2,6,9,15,18,21,22"},
        {"\x1b[?62;4c", "DA:62,4"},
        {"\x1b[?64;99999999999c", "DA:64,9999999"},
        {"\x1b[?c", "DA:"},
        {"\x1b[4;600;800t", "W800x600"},
        {"\x1b[6;16;8t", "C8x16"},
        {"\x1b[4;99999999999;800t", "W800x9999999"},
        {"\x1b_Gi=31;OK\x1b\\", "G:i=31;OK"},
        {"\x1b_Gi=31;ENOTSUPPORTED:no\x07", "G:i=31;ENOTSUPPORTED:no"},
        {"\x1b_Gi=31;OK\x1b\\\x1b[4;400;640t\x1b[?62;22c", "G:i=31;OK W640x400 DA:62,22"},
        // replies the program does not ask for, and broken ones, are dropped whole
        {"\x1b[>1;10;0cx", "120"},
        {"\x1b[12;40Rx", "120"},
        {"\x1b[Ix", "120"},
        {"\x1b[8;25;80tx", "120"},
        {"\x1b[4;600tx", "120"},
        {"\x1b_Xabc\x1b\\x", "120"},
        {"\x1b_G" + std::string(1000, 'a') + "\x1b\\x", "120"},
        {"\x1b_Gi=31\x1b[A", "0:72"},  // Esc ends an unterminated string
        {"\x1b_Gi=31;OK", ""},
        {"\x1b_", ""},
    });
}

TEST(InputDecoder, MalformedAndOverlongSequencesAreSwallowed) {
    Check({
        {"\x1b[", ""},
        {"\x1b[1;", ""},
        {"\x1b[?", ""},
        {"\x1b[" + std::string(100, '1') + "Ax", "120"},
        {"\x1b[" + std::string(40, ';') + "Ax", "120"},
        {"\x1b[" + std::string(100000, '9') + "Dx", "120"},
        {"\x1b[1;5\x1b[A", "0:72"},
        {"\x1b[1;5\rx", "13 120"},
        {"\x1b[1?Ax", "120"},
        {"\x1b[1 5Ax", "120"},
        {"\x1b[ Ax", "120"},
        {"\x1bO?Ax", "120"},
        {"\x1bO\r", "0:24 13"},
        {"\x1b[[\x1b[B", "0:80"},
    });
}

TEST(InputDecoder, TheEscDelayTakesTheTimeGiven) {
    InputDecoder decoder;
    EXPECT_EQ(decoder.PendingMs(0), -1);
    EXPECT_EQ(Show(decoder.Feed("\x1b", 100)), "");
    EXPECT_EQ(decoder.PendingMs(100), InputDecoder::kEscDelayMs);
    EXPECT_EQ(decoder.PendingMs(110), InputDecoder::kEscDelayMs - 10);
    EXPECT_EQ(Show(decoder.Flush(100 + InputDecoder::kEscDelayMs - 1)), "");
    EXPECT_EQ(Show(decoder.Flush(100 + InputDecoder::kEscDelayMs)), "27");
    EXPECT_EQ(decoder.PendingMs(200), -1);

    // A letter within the delay is Alt+letter; after it, Esc and the letter.
    EXPECT_EQ(Show(decoder.Feed("\x1b", 1000)), "");
    EXPECT_EQ(Show(decoder.Feed("x", 1010)), "0:45");
    EXPECT_EQ(Show(decoder.Feed("\x1b", 2000)), "");
    EXPECT_EQ(Show(decoder.Feed("x", 2000 + InputDecoder::kEscDelayMs)), "27 120");

    // A sequence may arrive in pieces; the delay counts from its last byte.
    EXPECT_EQ(Show(decoder.Feed("\x1b[1;", 3000)), "");
    EXPECT_EQ(decoder.PendingMs(3020), 5);
    EXPECT_EQ(Show(decoder.Feed("5", 3020)), "");
    EXPECT_EQ(decoder.PendingMs(3030), 15);
    EXPECT_EQ(Show(decoder.Feed("D", 3040)), "0:115");
    // A piece that comes too late is not joined to the dropped start.
    EXPECT_EQ(Show(decoder.Feed("\x1b[<0;1", 4000)), "");
    EXPECT_EQ(Show(decoder.Flush(4100)), "");
    EXPECT_EQ(Show(decoder.Feed("q", 4200)), "113");
}

TEST(InputDecoder, FloodsCostNoStack) {
    // Every Esc but the last is a key at once; the last waits for the delay.
    InputDecoder decoder;
    EXPECT_EQ(decoder.Feed(std::string(60000, '\x1b'), 0).size(), 59999u);
    EXPECT_EQ(Show(decoder.Flush(InputDecoder::kEscDelayMs)), "27");
    std::string mixed;
    for (int i = 0; i < 20000; ++i) mixed += "\x1b[\x1b_\x1b[1;";
    EXPECT_EQ(Decode(mixed + "\x1b[A"), "0:72");
    EXPECT_EQ(Decode("\x1b_G" + std::string(1000000, 'x') + "\x1b\\q"), "113");
}

TEST(TerminalReplies, ChooseWhatDetectionNeeds) {
    InputDecoder decoder;
    TerminalReplies replies;
    for (const InputEvent& e :
         decoder.Feed("\x1b_Gi=31;OK\x1b\\\x1b[4;400;640t\x1b[6;16;8tq\x1b[?62;4;22c", 0))
        if (!replies.Take(e)) {
            EXPECT_EQ(Show({e}), "113");
        }
    EXPECT_TRUE(replies.graphicsOk);
    EXPECT_TRUE(replies.attributes);
    EXPECT_TRUE(replies.sixel);
    EXPECT_EQ(replies.windowWidth, 640);
    EXPECT_EQ(replies.windowHeight, 400);
    EXPECT_EQ(replies.cellWidth, 8);
    EXPECT_EQ(replies.cellHeight, 16);

    const struct {
        const char* bytes;
        bool graphicsOk, sixel;
        int windowWidth;
    } cases[] = {
        {"\x1b_Gi=31;ENOTSUPPORTED\x1b\\", false, false, 0},
        {"\x1b_Gi=7;OK\x1b\\", false, false, 0},
        {"\x1b_Gi=31,p=2;OK\x1b\\", true, false, 0},
        {"\x1b[?64;1;2;6c", false, false, 0},  // 64 is not 4
        {"\x1b[?64;99999999999c", false, false, 0},
        {"\x1b[?1;4c", false, true, 0},
        {"\x1b[4;99999999999;800t", false, false, 0},
        {"\x1b[4;0;800t", false, false, 0},
    };
    for (const auto& c : cases) {
        TerminalReplies r;
        for (const InputEvent& e : decoder.Feed(c.bytes, 0)) EXPECT_TRUE(r.Take(e)) << c.bytes + 1;
        EXPECT_EQ(r.graphicsOk, c.graphicsOk) << c.bytes + 1;
        EXPECT_EQ(r.sixel, c.sixel) << c.bytes + 1;
        EXPECT_EQ(r.windowWidth, c.windowWidth) << c.bytes + 1;
    }
    EXPECT_FALSE(replies.Take(InputEvent::Key(27)));
}

}  // namespace
}  // namespace veruda::platform
