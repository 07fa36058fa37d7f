#pragma once
// The chart without the interactive program: exactly the picture the chart shows when its
// drawing is complete (before its key loop), drawn without the waits, for `veruda chart`.
//
// report::Render draws the chart and the printout of a query with it.
#include <optional>
#include <string>

#include "bgi/framebuffer.h"
#include "calendar/chart_time.h"
#include "chart/display_mode.h"
#include "places/current_place.h"
#include "platform/graphics_text.h"
#include "platform/local_time.h"
#include "tides/station_lookup.h"

namespace veruda::chart {

struct ChartRequest {
    platform::CivilDate date;
    // The display mode; none for the one the chart opens in. The other mode of the place (1
    // inland, 2 at a tide station) is drawn as the "T" key draws it.
    std::optional<int> mode;
    int screenLines = 480;  // 480, 350 or 200
    // The current edition's NOAA station as the request chose it; none: the place's own
    // within reach. The 1994 edition draws its own constants.
    const tides::PlaceStation* station = nullptr;
};

// Draws the chart into image (and, when asked, the texts on it into texts); an empty text on
// success, else why not.
std::string RenderChartImage(places::Locations& locations, const ChartRequest& request,
                             const platform::LocalTimeConversion& localTime,
                             bgi::Framebuffer& image, platform::GraphicsTexts* texts = nullptr);

}  // namespace veruda::chart
