/*
 * Turns a resolved query into the bytes of one document. Both public Render overloads go through
 * RenderWith, which picks a function by mode; that function computes its model, then picks a
 * writer by format or answers with NotOffered. Failures travel back as an Error inside the Result,
 * with a kind that tells bad input from a failed computation or an empty search. The chart and the
 * printout share DrawChart, and the printout is caught in memory by MemoryPorts. The score store
 * is optional and reaches no function but Days.
 */
#include "report/render.h"

#include <cstdint>
#include <vector>

#include "astro/civil_day.h"
#include "astro/day_events.h"
#include "chart/render_chart.h"
#include "forecast/day_forecast.h"
#include "forecast/events_report.h"
#include "forecast/forecast_report.h"
#include "forecast/ics_writer.h"
#include "forecast/tide_steps_report.h"
#include "image/png_writer.h"
#include "image/text_cells.h"
#include "places/current_place.h"
#include "places/place_report.h"
#include "platform/csv.h"
#include "platform/text_codec.h"
#include "platform/zone_local_time.h"
#include "print/print_chart.h"
#include "report/framebuffer_source.h"
#include "tides/station_lookup.h"
#include "tides/tide_report.h"

namespace veruda::report {

namespace {

using query::Error;
using query::Format;
using query::Mode;
using query::Query;
using query::Result;

// A text chart for a pipe: the size of the smallest screen the program runs on.
constexpr int kTextColumns = 80, kTextRows = 25;

// Takes the bytes by value so callers can move a large document in. The note stays empty and the
// picture null; a function that has either sets it on the Report afterwards.
Report Document(std::string bytes, Format format) {
    return {std::move(bytes), MediaType(format), {}, nullptr};
}

// A usage error, because the mode and the format are each valid and just do not go together. The
// mode functions return it from their default cases, so a new Format value is refused until a case
// is added.
Error NotOffered(Format format) {
    return query::UsageError("this report has no " + std::string(query::FormatName(format)) +
                             " form");
}

// DTSTAMP of a calendar file: the start of the day it was made, in UTC.
std::int64_t CalendarStamp(const Query& q) {
    // Counting from the day and not from the clock gives every document made on one date the same
    // stamp, so a repeated query yields the same bytes.
    return platform::DaysFromCivil(q.today) * 86400;
}

// Has two models: years that CountsCivilDays accepts get a run of civil days with twilight, the
// others a single set of day events. Each branch has its own three writers, so a change to one
// form usually has a twin in the other branch.
Result<Report> Events(const Query& q, Format format) {
    // Checked before any computing, so bad coordinates or a bad date come back as a usage error
    // with its own description and not as the general failure below.
    const astro::EventsInputError problem = astro::CheckEventsInput(q.place.coordinates, q.first);
    if (problem != astro::EventsInputError::kNone)
        return query::UsageError(astro::DescribeEventsInputError(problem));
    const platform::ZoneLocalTime localTime(q.place.coordinates.timeZone);
    astro::AstroCaches caches;
    if (astro::CountsCivilDays(q.first.year)) {
        // The current edition: the four civil days from the day before.
        const std::vector<astro::CivilDay> days = astro::ComputeCivilDays(
            q.place.coordinates, platform::AddDays(q.first, -1), 4, localTime, caches);
        // The writers get the days as a run that starts one day before q.first: for the 14th, the
        // 13th to the 16th. A shorter run would shift or lose days, so anything but four is a
        // failure.
        if (days.size() != 4) return query::FailureError("no events for this input");
        // Runs parallel to days, with twilight[i] belonging to days[i]. It uses the same caches
        // object that computed the days.
        std::vector<astro::DayTwilight> twilight;
        for (const astro::CivilDay& day : days)
            twilight.push_back(
                astro::TwilightOfDay(caches, q.place.coordinates, day.start, day.end, day.noon));
        switch (format) {
            case Format::kText:
                return Document(
                    forecast::CivilEventsText(q.place, q.first, days, twilight, localTime), format);
            case Format::kCsv:
                return Document(forecast::CivilEventsCsv(days, twilight, localTime), format);
            case Format::kJson:
                return Document(
                    forecast::CivilEventsJson(q.place, q.first, days, twilight, localTime), format);
            default:
                return NotOffered(format);
        }
    }
    // Reached for years without civil days. The result may be empty, so it is tested before the
    // writers dereference it.
    const auto events = astro::ComputeDayEvents(q.place.coordinates, q.first, localTime, caches);
    if (!events) return query::FailureError("no events for this input");
    switch (format) {
        case Format::kText:
            return Document(forecast::EventsText(q.place, q.first, *events, &localTime), format);
        case Format::kCsv:
            return Document(forecast::EventsCsv(q.first, *events, &localTime), format);
        case Format::kJson:
            return Document(forecast::EventsJson(q.place, q.first, *events, &localTime), format);
        default:
            return NotOffered(format);
    }
}

// Serves both the list of days and the month table, which differ in their writers and not in how
// the days are computed. A null kept means the scores are computed afresh for this call.
Result<Report> Days(const Query& q, Mode mode, Format format, forecast::KeptScores* kept) {
    const platform::ZoneLocalTime localTime(q.place.coordinates.timeZone);
    astro::AstroCaches caches;
    // Both branches give the same kind of result. The local caches serve the second one alone,
    // while localTime is needed by the writers either way.
    const forecast::ForecastResult r =
        kept ? kept->Days(q.place, q.first, q.days)
             : forecast::ComputeForecast(q.place, q.first, q.days, localTime, caches);
    if (!r.ok) return query::UsageError(r.error);
    // The month's title comes from the query's first day and not from r.days. The month counts
    // from 0, so March is 2.
    const int year = q.first.year, month = q.first.month;
    // The month has no calendar form, so kIcs falls to NotOffered here although the list of days
    // below offers it.
    if (mode == Mode::kMonth) {
        switch (format) {
            case Format::kText:
                return Document(forecast::MonthText(q.place, year, month, r.days, localTime),
                                format);
            case Format::kCsv:
                return Document(forecast::MonthCsv(r.days, localTime), format);
            case Format::kJson:
                return Document(forecast::MonthJson(q.place, year, month, r.days, localTime),
                                format);
            default:
                return NotOffered(format);
        }
    }
    switch (format) {
        case Format::kText:
            return Document(forecast::TimesText(q.place, r.days, localTime), format);
        case Format::kCsv:
            return Document(forecast::TimesCsv(r.days, localTime), format);
        case Format::kJson:
            return Document(forecast::TimesJson(q.place, r.days, localTime), format);
        case Format::kIcs:
            return Document(
                forecast::TimesIcs(q.place, r.days, localTime, CalendarStamp(q), q.alarmMinutes),
                format);
        default:
            return NotOffered(format);
    }
}

Result<Report> TideSteps(const Query& q, Format format) {
    // Must come before the rows are built, since the branch without a NOAA station dereferences
    // q.place.station.
    if (!q.place.IsTideStation()) return query::UsageError("the place is not a tide station");
    const platform::ZoneLocalTime localTime(q.place.coordinates.timeZone);
    // The current edition's chart draws the place's NOAA station; so do its steps.
    const tides::TideRows rows =
        q.place.noaa.station
            ? tides::BuildStationTideRows(*q.place.noaa.station, q.first, localTime)
            : tides::BuildTideRows(*q.place.station, q.place.timeDifference, q.place.heightRatio,
                                   q.first, localTime);
    // A failure and not a usage error: the place has passed the station test, so what went wrong
    // lies in building the rows.
    if (!rows.ok) return query::FailureError(rows.error);
    switch (format) {
        case Format::kText:
            return Document(forecast::TideStepsText(q.place, q.first, rows.rows), format);
        case Format::kCsv:
            return Document(forecast::TideStepsCsv(rows.rows), format);
        case Format::kJson:
            return Document(forecast::TideStepsJson(q.place, q.first, rows.rows), format);
        default:
            return NotOffered(format);
    }
}

// An empty origin means the whole table: it changes the heading and leaves the distances out.
// Otherwise each line ends with the kilometres from that place.
std::string StationsText(const std::vector<tides::StationDistance>& stations,
                         const std::string& origin) {
    std::string out = origin.empty() ? "NOAA tide stations, from NOAA CO-OPS\n"
                                     : "NOAA tide stations nearest " + origin + "\n";
    char line[256];
    for (const tides::StationDistance& d : stations) {
        const tides::NoaaStation& s = *d.station;
        const std::string kind = s.Subordinate() ? "from " + std::string(s.reference) : "harmonic";
        // The columns are padded to 7 and 60 bytes; a longer value pushes the rest of its line to
        // the right. snprintf cuts a line that would pass the buffer at 255 bytes.
        std::snprintf(line, sizeof line, "  %-7s  %-60s  %s", std::string(s.id).c_str(),
                      std::string(s.name).c_str(), kind.c_str());
        out += line;
        // Pads the kind to 12 columns so the distances line up: "harmonic" has 8 letters and gets
        // 4 spaces. The min keeps the unsigned subtraction from wrapping round when the kind is
        // longer than 12.
        if (!origin.empty())
            out += std::string(12 - std::min<std::size_t>(12, kind.size()), ' ') + "  " +
                   forecast::Fixed(d.kilometres, 1) + " km";
        out += "\n";
    }
    return out;
}

// The distances flag is passed in because a list made without a place holds 0 for every distance,
// which a reader would take for a real one.
std::string StationsJson(const std::vector<tides::StationDistance>& stations, bool distances) {
    std::string out = "{\"stations\":[";
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const tides::NoaaStation& s = *stations[k].station;
        // The comma goes before each element except the first, so an empty list still gives a
        // valid empty array.
        if (k) out += ",";
        out += "{\"id\":" + platform::JsonQuoted(s.id) +
               ",\"name\":" + platform::JsonQuoted(s.name) +
               ",\"latitude\":" + forecast::Fixed(s.latitude, 4) +
               ",\"longitude\":" + forecast::Fixed(s.longitude, 4) +
               ",\"zone\":" + platform::JsonQuoted(s.zone) + ",\"kind\":\"" +
               (s.Subordinate() ? "subordinate" : "harmonic") +
               "\",\"reference\":" + (s.Subordinate() ? platform::JsonQuoted(s.reference) : "null");
        if (distances) out += ",\"distanceKm\":" + forecast::Fixed(stations[k].kilometres, 1);
        out += "}";
    }
    return out + "]}\n";
}

std::string StationsCsv(const std::vector<tides::StationDistance>& stations, bool distances) {
    // The columns here and the fields of each row below must keep the same order; nothing checks
    // one against the other.
    std::vector<std::string> header = {"id",   "name", "latitude", "longitude",
                                       "zone", "kind", "reference"};
    if (distances) header.push_back("distanceKm");
    std::string out = platform::CsvRecord(header);
    for (const tides::StationDistance& d : stations) {
        const tides::NoaaStation& s = *d.station;
        // The reference is written as it stands, where the JSON form writes null for a station
        // that is not subordinate.
        std::vector<std::string> row = {std::string(s.id),
                                        std::string(s.name),
                                        forecast::Fixed(s.latitude, 4),
                                        forecast::Fixed(s.longitude, 4),
                                        std::string(s.zone),
                                        s.Subordinate() ? "subordinate" : "harmonic",
                                        std::string(s.reference)};
        // Tied to the same flag as the header's last column, so each record has as many fields as
        // the header.
        if (distances) row.push_back(forecast::Fixed(d.kilometres, 1));
        out += platform::CsvRecord(row);
    }
    return out;
}

constexpr std::size_t kNearestListed = 5;

// The NOAA stations: all of them, or nearest the place first (five of them unless --list).
Result<Report> Stations(const Query& q, Format format, bool all) {
    std::vector<tides::StationDistance> stations;
    std::string origin;
    if (q.hasPlace) {
        // Coordinates hold degrees times 100 plus minutes: 3228 is 32 + 28/60 = 32.4667 degrees.
        // Division and remainder both keep the sign, so -3228 gives -32.4667.
        const auto degrees = [](int v) { return v / 100 + (v % 100) / 60.0; };
        // The query counts west longitude as positive and the station search counts it as
        // negative, hence the minus sign: 8628 becomes -86.4667.
        stations = tides::NearestStations(degrees(q.place.coordinates.latitude),
                                          -degrees(q.place.coordinates.longitude),
                                          all ? tides::StationTable().size() : kNearestListed);
        // A label here is also what makes StationsText print distances; the CSV and JSON forms go
        // by q.hasPlace instead.
        origin = forecast::PlaceLabel(q.place);
    } else {
        // The 0 fills the distance field and reaches no document, since origin is empty and
        // q.hasPlace is false on this path.
        for (const tides::NoaaStation& s : tides::StationTable()) stations.push_back({&s, 0});
    }
    switch (format) {
        case Format::kText:
            return Document(StationsText(stations, origin), format);
        case Format::kCsv:
            return Document(StationsCsv(stations, q.hasPlace), format);
        case Format::kJson:
            return Document(StationsJson(stations, q.hasPlace), format);
        default:
            return NotOffered(format);
    }
}

Result<Report> TideExtremes(const Query& q, Format format) {
    // Comes first because a station list may be asked for without any place, and everything below
    // needs one.
    if (q.listStations) return Stations(q, format, q.listAll);
    const platform::ZoneLocalTime localTime(q.place.coordinates.timeZone);
    const forecast::TideDaysResult r =
        forecast::ComputeTideDays(q.place, q.first, q.days, localTime);
    if (!r.ok) return query::FailureError(r.error);
    const forecast::HeightUnit unit =
        q.metres ? forecast::HeightUnit::kMetres : forecast::HeightUnit::kFeet;
    // Goes to the CSV writer alone; the text and JSON writers receive the whole place and can see
    // its station themselves.
    const bool marks = q.place.noaa.station != nullptr;
    switch (format) {
        case Format::kText:
            return Document(forecast::TideExtremesText(q.place, r.days, localTime, unit), format);
        case Format::kCsv:
            return Document(forecast::TideExtremesCsv(r.days, localTime, unit, marks), format);
        case Format::kJson:
            return Document(forecast::TideExtremesJson(q.place, r.days, localTime, unit), format);
        // The calendar takes no unit, so q.metres has no effect on this form.
        case Format::kIcs:
            return Document(forecast::TideIcs(q.place, r.days, localTime, CalendarStamp(q)),
                            format);
        default:
            return NotOffered(format);
    }
}

Result<Report> Places(const Query& q, Format format) {
    // Refused up front because the mapping below turns every format other than CSV and JSON into
    // text, which would send out a text document labelled with another media type.
    if (format != Format::kText && format != Format::kCsv && format != Format::kJson)
        return NotOffered(format);
    const places::PlacesFormat as = format == Format::kCsv    ? places::PlacesFormat::kCsv
                                    : format == Format::kJson ? places::PlacesFormat::kJson
                                                              : places::PlacesFormat::kText;
    const places::Gazetteer& gazetteer = places::BuiltinGazetteer();
    // No search word means the whole list, the user's special places included. The search below is
    // not given q.special.
    if (q.search.empty()) return Document(places::PlacesReport(gazetteer, q.special, as), format);
    const places::ReportResult result = places::SearchReport(q.search, gazetteer, as);
    // Has its own kind so that a front end can tell an empty search from bad input; the server
    // answers it with 404.
    if (!result.ok) return Error{Error::Kind::kNotFound, result.error, {}};
    Report report = Document(result.text, format);
    report.note = result.note;
    return report;
}

// The chart of the query's place and day, drawn as the chart screen draws it.
Result<std::shared_ptr<ChartPicture>> DrawChart(const Query& q) {
    places::Locations locations;
    locations.specialPlaces = q.special;
    locations.selection = q.place.selection;
    // Bare coordinates have no selection to load, so this is where a chart for them ends.
    if (!locations.LoadCurrentPlace()) return query::UsageError("the chart needs a named place");
    // The query layer has found the current edition's station (or the one --station chose).
    const chart::ChartRequest request{q.first, q.chartMode, q.screenLines, &q.place.noaa};
    const platform::ZoneLocalTime localTime(q.place.coordinates.timeZone);
    // Shared and not returned by value, so that a Report can hand the same pixels and texts to a
    // front end without copying the image.
    auto picture = std::make_shared<ChartPicture>();
    const std::string error =
        chart::RenderChartImage(locations, request, localTime, picture->image, &picture->texts);
    // An empty string is the renderer's sign of success; any text is the reason it could not draw.
    if (!error.empty()) return query::UsageError(error);
    return picture;
}

Result<Report> Chart(const Query& q, Format format) {
    // Tested before drawing, so a format that cannot be written costs no chart.
    if (format != Format::kText && format != Format::kPng) return NotOffered(format);
    Result<std::shared_ptr<ChartPicture>> drawn = DrawChart(q);
    if (!drawn) return drawn.error();
    const std::shared_ptr<ChartPicture>& picture = drawn.value();
    Report report;
    report.mediaType = MediaType(format);
    if (format == Format::kPng) {
        // The encoder reports failure by returning no bytes.
        const std::vector<std::uint8_t> png = image::EncodePng(picture->image);
        if (png.empty()) return query::FailureError("the PNG encoder failed");
        report.bytes.assign(png.begin(), png.end());
    } else {
        report.bytes = image::TextCellsAsLines(
            image::RenderTextCells(picture->image, picture->texts, kTextColumns, kTextRows), false);
    }
    // Attached for both formats, since a terminal may want to show the image beside or in place of
    // the document.
    report.picture = picture;
    return report;
}

// The printer's bytes, collected in memory under the port's name.
class MemoryPorts final : public platform::PrinterPorts {
  public:
    // The port name is ignored: every output opened here appends to the one string, in the order
    // of writing. An output refers to that string, so it must not outlive this object.
    std::unique_ptr<platform::PrinterOutput> Create(std::string_view) override {
        return std::make_unique<Output>(bytes);
    }
    // Reports a printer that is selected and not busy whatever the port number, so the dump has no
    // device state to wait for.
    int ParallelStatus(int) override {
        return platform::kPrinterSelected | platform::kPrinterNotBusy;
    }

    std::string bytes;

  private:
    struct Output final : platform::PrinterOutput {
        explicit Output(std::string& to) : to_(to) {}
        // Returns the full size, which tells the caller that nothing is left to write again.
        std::size_t Write(const std::uint8_t* data, std::size_t size) override {
            to_.append(reinterpret_cast<const char*>(data), size);
            return size;
        }
        std::string& to_;
    };
};

// Draws the same chart as Chart does, then runs the printer dump over its pixels. The result
// carries no picture.
Result<Report> Print(const Query& q, Format format) {
    if (format != Format::kPrinter) return NotOffered(format);
    Result<std::shared_ptr<ChartPicture>> drawn = DrawChart(q);
    if (!drawn) return drawn.error();
    MemoryPorts ports;
    // Refers to the image owned by drawn, which therefore has to stay in scope until PrintScreen
    // returns.
    const FramebufferSource source(drawn.value()->image);
    // q.output is passed as the port to open, but through these ports the bytes land in memory;
    // delivering them is left to the front end.
    const int status = print::PrintScreen(source, q.printer, q.output, ports);
    if (status != 0)
        return query::FailureError("the printout to " + q.output + " failed (status " +
                                   std::to_string(status) + ")");
    // The string can be moved out because the dump is over and ports is not used again.
    return Document(std::move(ports.bytes), format);
}

}  // namespace

std::string MediaType(Format format) {
    // There is no default case, so a compiler can warn when a new Format has no media type. The
    // return after the switch covers values outside the enumeration.
    switch (format) {
        case Format::kText:
            return "text/plain; charset=utf-8";
        case Format::kCsv:
            return "text/csv; charset=utf-8";
        case Format::kJson:
            return "application/json";
        case Format::kIcs:
            return "text/calendar; charset=utf-8";
        case Format::kPng:
            return "image/png";
        case Format::kPrinter:
            return "application/octet-stream";
    }
    return "application/octet-stream";
}

namespace {

// Keeps the choice of report in one switch for both overloads; kept is null when the caller has no
// store.
Result<Report> RenderWith(const Query& q, Mode mode, Format format, forecast::KeptScores* kept) {
    switch (mode) {
        case Mode::kEvents:
            return Events(q, format);
        case Mode::kTimes:
        case Mode::kMonth:
            return Days(q, mode, format, kept);
        case Mode::kTideSteps:
            return TideSteps(q, format);
        case Mode::kTideExtremes:
            return TideExtremes(q, format);
        case Mode::kPlaces:
            return Places(q, format);
        case Mode::kChart:
            return Chart(q, format);
        case Mode::kPrint:
            return Print(q, format);
    }
    // Reached when mode matches none of the cases above.
    return query::UsageError("no such report");
}

}  // namespace

Result<Report> Render(const Query& q, Mode mode, Format format) {
    return RenderWith(q, mode, format, nullptr);
}

Result<Report> Render(const Query& q, Mode mode, Format format, forecast::KeptScores& kept) {
    return RenderWith(q, mode, format, &kept);
}

}  // namespace veruda::report
