#pragma once
// Where `veruda chart` puts the chart it drew when no PNG file is asked for: the terminal it
// runs in — as a picture where the terminal shows pictures, else as text — or text on request
// (--format text, also for a pipe), coloured only on a terminal and never with NO_COLOR.
#include <cstdio>
#include <optional>
#include <string>

#include "bgi/framebuffer.h"
#include "platform/graphics_text.h"
#include "terminal/pixel_presenter.h"

namespace veruda::shell {

struct ChartDestination {
    std::optional<std::string> png;     // --png FILE or -
    std::optional<std::string> format;  // --format text
};

// Nothing when the destination is one the command can use, else why not.
std::optional<std::string> CheckChartDestination(const ChartDestination& where);

// Puts the chart on out (no PNG: that the command line writes itself); the exit status (0, or
// 3 with a message on err when the output failed).
int PutChart(const bgi::Framebuffer& image, const platform::GraphicsTexts& texts,
             const ChartDestination& where, std::FILE* out, std::FILE* err);

// The picture at the cursor for a terminal that shows pictures, as large as the window allows
// with its shape kept, and the cursor moved below it; empty for a method without pictures.
std::string TerminalPicture(const bgi::Framebuffer& image, terminal::PixelMethod method,
                            const terminal::TerminalWindow& window);

// The chart as text over columns x rows cells.
std::string ChartAsText(const bgi::Framebuffer& image, const platform::GraphicsTexts& texts,
                        int columns, int rows, bool colour);

}  // namespace veruda::shell
