#include "terminal/pixel_presenter.h"

#include <algorithm>
#include <cstdio>

#include "image/iterm_encoder.h"
#include "image/kitty_encoder.h"
#include "image/sixel_encoder.h"

namespace veruda::terminal {

std::optional<PixelMethod> ParsePixelMethod(std::string_view word) {
    if (word == "kitty") return PixelMethod::kKitty;
    if (word == "sixel") return PixelMethod::kSixel;
    if (word == "iterm") return PixelMethod::kIterm;
    if (word == "blocks") return PixelMethod::kBlocks;
    return std::nullopt;
}

const char* PixelMethodName(PixelMethod method) {
    switch (method) {
        case PixelMethod::kKitty:
            return "kitty";
        case PixelMethod::kSixel:
            return "sixel";
        case PixelMethod::kIterm:
            return "iterm";
        case PixelMethod::kBlocks:
            return "blocks";
    }
    return "blocks";
}

std::string DetectionQueries() {
    // Kitty query of a 1x1 image (answered only by terminals with the protocol), the window
    // size in pixels, then the primary device attributes.
    return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
           "\x1b[14t"
           "\x1b[c";
}

std::optional<PixelMethod> ParseDetectionReplies(std::string_view replies, bool* complete) {
    if (complete) *complete = false;
    std::optional<PixelMethod> method;
    if (replies.find("\x1b_Gi=31;OK") != std::string_view::npos) method = PixelMethod::kKitty;
    // Device attributes: ESC [ ? p1 ; p2 ; ... c
    const auto da = replies.find("\x1b[?");
    if (da != std::string_view::npos) {
        const auto end = replies.find('c', da + 3);
        if (end != std::string_view::npos) {
            if (complete) *complete = true;
            std::string_view params = replies.substr(da + 3, end - da - 3);
            bool sixel = false;
            while (!params.empty()) {
                const auto semi = params.find(';');
                const std::string_view p = params.substr(0, semi);
                int value = 0;
                bool numeric = !p.empty();
                for (char c : p) {
                    if (c < '0' || c > '9')
                        numeric = false;
                    else
                        value = value * 10 + (c - '0');
                }
                if (numeric && value == 4) sixel = true;
                if (semi == std::string_view::npos) break;
                params.remove_prefix(semi + 1);
            }
            if (!method && sixel) method = PixelMethod::kSixel;
        }
    }
    return method;
}

bool ParseWindowPixels(std::string_view replies, int& width, int& height) {
    const auto at = replies.find("\x1b[4;");
    if (at == std::string_view::npos) return false;
    int h = 0, w = 0;
    if (std::sscanf(std::string(replies.substr(at)).c_str(), "\x1b[4;%d;%dt", &h, &w) != 2)
        return false;
    if (w <= 0 || h <= 0) return false;
    width = w, height = h;
    return true;
}

std::string TmuxPassthrough(std::string_view sequence) {
    std::string out = "\x1bPtmux;";
    for (char c : sequence) {
        if (c == '\x1b') out += '\x1b';
        out += c;
    }
    out += "\x1b\\";
    return out;
}

bgi::Framebuffer FitWithin(const bgi::Framebuffer& frame, int width, int height) {
    if (width <= 0 || height <= 0 || (frame.Width() <= width && frame.Height() <= height))
        return frame;
    const double scale = std::min(static_cast<double>(width) / frame.Width(),
                                  static_cast<double>(height) / frame.Height());
    const int w = std::max(1, static_cast<int>(frame.Width() * scale));
    const int h = std::max(1, static_cast<int>(frame.Height() * scale));
    bgi::Framebuffer out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.Set(x, y, frame.At(x * frame.Width() / w, y * frame.Height() / h));
    return out;
}

namespace {
// The height a sixel frame may take: the window less a row's worth, so it never scrolls.
int SixelHeightLimit(int pixelHeight) {
    return pixelHeight - pixelHeight / 24;
}
}  // namespace

std::string EncodeSixelUpdate(const bgi::Framebuffer& before, const bgi::Framebuffer& after,
                              int columns, int rows, int pixelWidth, int pixelHeight) {
    if (columns <= 0 || rows <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return {};
    if (before.Width() != after.Width() || before.Height() != after.Height()) return {};
    if (after.Width() > pixelWidth || after.Height() > SixelHeightLimit(pixelHeight)) return {};
    const int cellWidth = pixelWidth / columns, cellHeight = pixelHeight / rows;
    if (cellWidth <= 0 || cellHeight <= 0) return {};
    const auto changed = bgi::ChangedRect(before, after);
    if (!changed) return {};
    bgi::Rect area = *changed;
    area.left -= area.left % cellWidth;
    area.top -= area.top % cellHeight;
    char position[32];
    std::snprintf(position, sizeof position, "\x1b[%d;%dH", area.top / cellHeight + 1,
                  area.left / cellWidth + 1);
    return position + image::EncodeSixel(after, area);
}

std::string EncodeFrame(PixelMethod method, const bgi::Framebuffer& frame, int columns, int rows,
                        int pixelWidth, int pixelHeight) {
    std::string out = "\x1b[H";
    switch (method) {
        case PixelMethod::kKitty: {
            image::KittyOptions options;
            options.columns = columns;
            options.rows = rows;
            out += image::EncodeKitty(frame, options);
            break;
        }
        case PixelMethod::kSixel:
            // Sixel pixels are the terminal's own: keep the image inside the window so it
            // cannot scroll the screen.
            out += image::EncodeSixel(FitWithin(frame, pixelWidth, SixelHeightLimit(pixelHeight)));
            break;
        case PixelMethod::kIterm: {
            image::ItermOptions options;
            options.width = std::to_string(columns);
            options.height = std::to_string(rows);
            options.preserveAspectRatio = true;
            out += image::EncodeIterm(frame, options);
            break;
        }
        case PixelMethod::kBlocks:
            return {};
    }
    return out;
}

}  // namespace veruda::terminal
