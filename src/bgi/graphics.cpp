// Graphics start and end, errors and the drawing state.
#include "bgi/graphics.h"

namespace veruda::bgi {

namespace {

constexpr unsigned Bit(int n) {
    return 1u << n;
}

// The line patterns of the named styles, bit 15 first along the line.
constexpr std::uint16_t kStylePatterns[] = {
    0xFFFF,  // solid
    0xCCCC,  // dotted
    0xFC78,  // centre: long dash, dot
    0xF8F8,  // dashed: five on, three off
};

bool ValidColour(int colour) {
    return colour >= 0 && colour <= 15;
}

}  // namespace

Adapter AdapterForLines(int lines) {
    switch (lines) {
        case 480:
            return Adapter::Vga;
        case 350:
            return Adapter::Ega;
        case 200:
            return Adapter::Cga;
        default:
            return Adapter::None;
    }
}

Graphics::Graphics(Adapter adapter) : adapter_(adapter) {}

int Graphics::registerfarbgidriver(LinkedDriver driver) {
    switch (driver) {
        case LinkedDriver::EgaVga:
            registeredDrivers_ |= Bit(0);
            return VgaDriver;
        case LinkedDriver::Cga:
            registeredDrivers_ |= Bit(1);
            return CgaDriver;
    }
    error_ = grInvalidDriver;
    return grInvalidDriver;
}

int Graphics::registerfarbgifont(LinkedFont font) {
    int number;
    switch (font) {
        case LinkedFont::Triplex:
            number = TriplexFont;
            break;
        case LinkedFont::Small:
            number = SmallFont;
            break;
        case LinkedFont::SansSerif:
            number = SansSerifFont;
            break;
        default:
            error_ = grInvalidFont;
            return grInvalidFont;
    }
    registeredFonts_ |= Bit(number);
    return number;
}

void Graphics::initgraph(int& graphdriver, int& graphmode, std::string_view /*driverPath*/) {
    auto fail = [&](int code) {
        error_ = code;
        graphdriver = code;
    };
    if (adapter_ == Adapter::None) return fail(grNotDetected);

    int driver = graphdriver;
    int mode = graphmode;
    if (driver == Detect) {
        switch (adapter_) {
            case Adapter::Vga:
                driver = VgaDriver;
                mode = VgaHi;
                break;
            case Adapter::Ega:
                driver = EgaDriver;
                mode = EgaHi;
                break;
            default:
                driver = CgaDriver;
                mode = CgaHi;
                break;
        }
    }

    // Lines of the requested mode; a driver only works on hardware at least as capable.
    int lines = 0;
    bool linked = false;
    switch (driver) {
        case VgaDriver:
            if (adapter_ != Adapter::Vga) return fail(grNotDetected);
            if (mode < 0 || mode > VgaHi) return fail(grInvalidMode);
            lines = mode == VgaHi ? 480 : mode == 1 ? 350 : 200;
            linked = registeredDrivers_ & Bit(0);
            break;
        case EgaDriver:
            if (adapter_ != Adapter::Vga && adapter_ != Adapter::Ega) return fail(grNotDetected);
            if (mode < 0 || mode > EgaHi) return fail(grInvalidMode);
            lines = mode == EgaHi ? 350 : 200;
            linked = registeredDrivers_ & Bit(0);
            break;
        case CgaDriver:
            // Only the 640-pixel mode; the 320-pixel ones are not offered.
            if (mode != CgaHi) return fail(grInvalidMode);
            lines = 200;
            linked = registeredDrivers_ & Bit(1);
            break;
        default:
            return fail(grInvalidDriver);
    }
    // Classic drivers not linked in were looked for on disk; there are none here.
    if (!linked) return fail(grFileNotFound);

    screen_ = Framebuffer(640, lines);
    texts_.clear();
    graphdriver = driver;
    graphmode = mode;
    error_ = grOk;

    colour_ = White;
    writeMode_ = CopyPut;
    lineStyle_ = SolidLine;
    linePattern_ = kStylePatterns[SolidLine];
    thickness_ = NormWidth;
    fillPattern_ = SolidFill;
    fillColour_ = White;
    cpX_ = cpY_ = 0;
    font_ = DefaultFont;
    charSize_ = 1;
    user_ = {1, 1, 1, 1};
    justifyH_ = LeftText;
    justifyV_ = TopText;
}

int Graphics::graphresult() {
    int code = error_;
    error_ = grOk;
    return code;
}

const char* Graphics::grapherrormsg(int code) {
    switch (code) {
        case grOk:
            return "No error";
        case grNoInitGraph:
            return "Graphics not initialized (use initgraph)";
        case grNotDetected:
            return "Graphics hardware not detected";
        case grFileNotFound:
            return "Device driver file not found";
        case grInvalidDriver:
            return "Invalid device driver file";
        case grNoLoadMem:
            return "Not enough memory to load driver";
        case grFontNotFound:
            return "Font file not found";
        case grNoFontMem:
            return "Not enough memory to load font";
        case grInvalidMode:
            return "Invalid graphics mode for selected driver";
        case grError:
            return "Graphics error";
        case grIOerror:
            return "Graphics I/O error";
        case grInvalidFont:
            return "Invalid font file";
        case grInvalidFontNum:
            return "Invalid font number";
        default:
            return "Unknown graphics error";
    }
}

void Graphics::closegraph() {
    screen_ = Framebuffer();
    texts_.clear();
}

int Graphics::getmaxx() const {
    return IsOpen() ? screen_.Width() - 1 : 0;
}
int Graphics::getmaxy() const {
    return IsOpen() ? screen_.Height() - 1 : 0;
}

bool Graphics::Drawable() {
    if (IsOpen()) return true;
    error_ = grNoInitGraph;
    return false;
}

void Graphics::cleardevice() {
    if (!Drawable()) return;
    screen_.Fill(Black);
    texts_.clear();
    cpX_ = cpY_ = 0;
}

void Graphics::setcolor(int colour) {
    if (!ValidColour(colour)) {
        error_ = grError;
        return;
    }
    colour_ = colour;
}

void Graphics::setwritemode(int mode) {
    if (mode != CopyPut && mode != XorPut) {
        error_ = grError;
        return;
    }
    writeMode_ = mode;
}

void Graphics::setlinestyle(int style, unsigned pattern, int thickness) {
    if (style < SolidLine || style > UserBitLine ||
        (thickness != NormWidth && thickness != ThickWidth)) {
        error_ = grError;
        return;
    }
    lineStyle_ = style;
    linePattern_ =
        style == UserBitLine ? static_cast<std::uint16_t>(pattern) : kStylePatterns[style];
    thickness_ = thickness;
}

void Graphics::setfillstyle(int pattern, int colour) {
    if (pattern < EmptyFill || pattern > CloseDotFill || !ValidColour(colour)) {
        error_ = grError;
        return;
    }
    fillPattern_ = pattern;
    fillColour_ = colour;
}

void Graphics::moveto(int x, int y) {
    cpX_ = x;
    cpY_ = y;
}

}  // namespace veruda::bgi
