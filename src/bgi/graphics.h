#pragma once
// The graphics kernel: one object owning the framebuffer of the graphics screen and the drawing
// state (colour, write mode, line and fill style, text style, current position, last error),
// with the operations of the classic graphics interface under their classic names.
//
// Errors are results: an operation that cannot be done leaves the screen alone and records a
// negative code that graphresult() hands out (and clears). Before initgraph, and after
// closegraph, there is no screen and drawing records grNoInitGraph.
#include <cstdint>
#include <string_view>

#include "bgi/framebuffer.h"
#include "bgi/palette.h"
#include "platform/graphics_text.h"

namespace veruda::bgi {

// Error codes of graphresult().
enum GraphResult : int {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
};

// Driver codes of initgraph (Detect picks the adapter and its highest mode) and their modes.
enum GraphDriver : int { Detect = 0, CgaDriver = 1, EgaDriver = 3, VgaDriver = 9 };
enum GraphMode : int { EgaHi = 1, VgaHi = 2, CgaHi = 4 };

// The display hardware the kernel finds; None stands for a display that cannot be opened.
enum class Adapter { None, Cga, Ega, Vga };
// The adapter whose highest mode has this many lines: 480 VGA, 350 EGA, 200 CGA, else None.
Adapter AdapterForLines(int lines);

// Drivers and fonts linked into the program, for registerfarbgidriver/registerfarbgifont.
enum class LinkedDriver { EgaVga, Cga };
enum class LinkedFont { Triplex, Small, SansSerif };

enum WriteMode : int { CopyPut = 0, XorPut = 1 };
enum LineStyle : int {
    SolidLine = 0,
    DottedLine = 1,
    CenterLine = 2,
    DashedLine = 3,
    UserBitLine = 4
};
enum LineWidth : int { NormWidth = 1, ThickWidth = 3 };
enum FillPattern : int {
    EmptyFill = 0,
    SolidFill,
    LineFill,
    LtSlashFill,
    SlashFill,
    BkSlashFill,
    LtBkSlashFill,
    HatchFill,
    XHatchFill,
    InterleaveFill,
    WideDotFill,
    CloseDotFill,
};
enum Font : int { DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3 };
enum TextDirection : int { HorizDir = 0 };
enum HorizontalJustify : int { LeftText = 0, CenterText = 1, RightText = 2 };
enum VerticalJustify : int { BottomText = 0, VCenterText = 1, TopText = 2 };

class Graphics {
  public:
    explicit Graphics(Adapter adapter = Adapter::Vga);

    // Makes a linked-in driver or font usable; gives its number, or a negative code.
    int registerfarbgidriver(LinkedDriver driver);
    int registerfarbgifont(LinkedFont font);

    // Opens the screen. graphdriver Detect chooses the adapter's highest mode; on failure
    // graphdriver receives the error code, which graphresult() also gives. The driver path is
    // where classic drivers were searched on disk; only linked-in drivers exist here.
    void initgraph(int& graphdriver, int& graphmode, std::string_view driverPath);
    int graphresult();
    static const char* grapherrormsg(int code);
    void closegraph();
    bool IsOpen() const { return !screen_.Empty(); }

    int getmaxx() const;
    int getmaxy() const;
    void cleardevice();

    void setcolor(int colour);
    int getcolor() const { return colour_; }
    void setwritemode(int mode);
    void setlinestyle(int style, unsigned pattern, int thickness);
    void setfillstyle(int pattern, int colour);

    void moveto(int x, int y);
    int getx() const { return cpX_; }
    int gety() const { return cpY_; }
    void line(int x1, int y1, int x2, int y2);
    void lineto(int x, int y);
    void linerel(int dx, int dy);
    void rectangle(int left, int top, int right, int bottom);
    void bar(int left, int top, int right, int bottom);
    void putpixel(int x, int y, int colour);
    int getpixel(int x, int y) const;

    void settextstyle(int font, int direction, int size);
    void setusercharsize(int multX, int divX, int multY, int divY);
    void settextjustify(int horizontal, int vertical);
    void outtextxy(int x, int y, std::string_view text);
    int textheight(std::string_view text) const;
    int textwidth(std::string_view text) const;

    const Framebuffer& framebuffer() const { return screen_; }
    // Every text outtextxy wrote that is still on the screen: cleardevice forgets them all, and
    // a bar forgets the texts whose middle it covers. The pixels are not affected.
    const platform::GraphicsTexts& texts() const { return texts_; }

  private:
    struct Scale {
        int multX, divX, multY, divY;
    };

    bool Drawable();
    void Plot(int x, int y);
    void DrawSegment(int x1, int y1, int x2, int y2);
    Scale TextScale() const;
    void DrawBitmapText(int x, int y, std::string_view text);
    void DrawStrokeText(int x, int y, std::string_view text);
    void LogText(int left, int top, int width, int height, std::string_view text);
    void ForgetTextsUnder(const Rect& area);

    Adapter adapter_;
    Framebuffer screen_;
    platform::GraphicsTexts texts_;
    unsigned registeredDrivers_ = 0;  // bit per LinkedDriver
    unsigned registeredFonts_ = 0;    // bit per Font number
    int error_ = grOk;

    int colour_ = White;
    int writeMode_ = CopyPut;
    std::uint16_t linePattern_ = 0xFFFF;
    int lineStyle_ = SolidLine;
    int thickness_ = NormWidth;
    int fillPattern_ = SolidFill;
    int fillColour_ = White;
    int cpX_ = 0;
    int cpY_ = 0;

    int font_ = DefaultFont;
    int charSize_ = 1;
    Scale user_{1, 1, 1, 1};
    int justifyH_ = LeftText;
    int justifyV_ = TopText;
};

}  // namespace veruda::bgi
