#pragma once
// The chart without the interactive program: exactly the picture the chart shows when its
// drawing is complete (before its key loop), drawn without the waits, for `veruda chart`.
//
// The command line resolves --place into locations (selection set, LoadCurrentPlace done)
// and --date into month and day, then calls
//     std::string error = chart::RenderChart(locations, {month, day, year, mode, screen},
//         platform::ZoneLocalTime(locations.currentPlace.timeZone), pngFile);
// and reports a non-empty error on stderr with a non-zero exit.
#include <optional>
#include <string>

#include "bgi/framebuffer.h"
#include "calendar/chart_time.h"
#include "chart/display_mode.h"
#include "places/current_place.h"
#include "platform/graphics_text.h"
#include "platform/local_time.h"

namespace veruda::chart {

struct ChartRequest {
    platform::CivilDate date;
    // The display mode; none for the one the chart opens in. The other mode of the place (1
    // inland, 2 at a tide station) is drawn as the "T" key draws it.
    std::optional<int> mode;
    int screenLines = 480;  // 480, 350 or 200
};

// Draws the chart into image (and, when asked, the texts on it into texts); an empty text on
// success, else why not.
std::string RenderChartImage(places::Locations& locations, const ChartRequest& request,
                             const platform::LocalTimeConversion& localTime,
                             bgi::Framebuffer& image, platform::GraphicsTexts* texts = nullptr);

// The same, written as a PNG file.
std::string RenderChart(places::Locations& locations, const ChartRequest& request,
                        const platform::LocalTimeConversion& localTime, const std::string& pngPath);

}  // namespace veruda::chart
