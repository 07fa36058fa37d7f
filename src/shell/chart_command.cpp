#include "shell/chart_command.h"
#include "shell/cli.h"

#include <unistd.h>

#include <cstdlib>

#include "image/frame_fit.h"
#include "image/iterm_encoder.h"
#include "image/kitty_encoder.h"
#include "image/sixel_encoder.h"
#include "image/text_cells.h"
#include "terminal/terminal.h"

namespace veruda::shell {

namespace {

// A text chart for a pipe: the size of the smallest screen the program runs on.
constexpr int kTextColumns = 80, kTextRows = 25;

bool Write(std::FILE* out, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

// The picture at the cursor, as large as the window allows with its shape kept, and the
// cursor moved below it.
std::string TerminalPicture(const bgi::Framebuffer& image, terminal::PixelMethod method,
                            const terminal::TerminalWindow& window) {
    int cw = 0, ch = 0;
    terminal::CellSize(window, cw, ch);
    const int rows = std::max(1, window.rows - 1);  // the prompt's row stays
    const double scale = std::min(static_cast<double>(window.columns) * cw / image.Width(),
                                  static_cast<double>(rows) * ch / image.Height());
    const int columnsUsed = std::max(1, static_cast<int>(image.Width() * scale / cw));
    const int rowsUsed = std::max(1, static_cast<int>(image.Height() * scale / ch));
    switch (method) {
        case terminal::PixelMethod::kKitty: {
            image::KittyOptions options;
            options.columns = columnsUsed;
            options.rows = rowsUsed;
            // The picture does not move the cursor: the lines it covers are passed over.
            return image::EncodeKitty(image, options) + std::string(rowsUsed, '\n');
        }
        case terminal::PixelMethod::kSixel: {
            // The terminal leaves the cursor on the picture's last row: one row more is kept.
            const bgi::Framebuffer fitted =
                image::FitFrame(image, window.columns * cw, std::max(1, rows - 1) * ch);
            return image::EncodeSixel(fitted, fitted.Bounds(), image::FitPalette().data(),
                                      image::kFitColours) +
                   "\n";
        }
        case terminal::PixelMethod::kIterm: {
            image::ItermOptions options;
            options.width = std::to_string(columnsUsed);
            options.height = std::to_string(rowsUsed);
            return image::EncodeIterm(image, options) + "\n";
        }
        default:
            return {};
    }
}

}  // namespace

std::optional<std::string> CheckChartDestination(const ChartDestination& where) {
    if (where.format && *where.format != "text") return "--format must be text";
    if (where.format && where.png) return "give either --png or --format text";
    if (where.png && where.png->empty()) return "--png needs a file name, or - for standard output";
    return std::nullopt;
}

std::string ChartAsText(const bgi::Framebuffer& image, const platform::GraphicsTexts& texts,
                        int columns, int rows, bool colour) {
    return image::TextCellsAsLines(image::RenderTextCells(image, texts, columns, rows), colour);
}

int PutChart(const bgi::Framebuffer& image, const platform::GraphicsTexts& texts,
             const ChartDestination& where, std::FILE* out, std::FILE* err) {
    auto failed = [&](const std::string& why) {
        PrintError(err, why);
        return 3;
    };
    const bool onTerminal = isatty(fileno(out)) != 0;
    const bool colour = onTerminal && std::getenv("NO_COLOR") == nullptr;
    terminal::TerminalWindow window{kTextColumns, kTextRows, 0, 0};
    std::optional<terminal::TerminalDetection> found;
    if (onTerminal && out == stdout) found = terminal::DetectTerminalOutside(window);
    std::string bytes;
    if (!where.format && found) bytes = TerminalPicture(image, found->method, window);
    if (bytes.empty()) {
        // On a terminal the whole window but the prompt's row; elsewhere the smallest screen.
        const int columns = found ? window.columns : kTextColumns;
        const int rows = found ? std::max(1, window.rows - 1) : kTextRows;
        bytes = ChartAsText(image, texts, columns, rows, colour);
    }
    if (!Write(out, bytes) || std::fflush(out) != 0) return failed("cannot write the chart");
    return 0;
}

}  // namespace veruda::shell
