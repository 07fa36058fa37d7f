#pragma once
// The format layer: the one place where a resolved Query becomes a document. Every front end
// (the command line, the server) calls Render; it computes what the mode asks for from the
// engines and writes it in the format asked for. The writing of each format lives beside its
// model (forecast/*_report.h, places/place_report.h, image/, print/); the choice between
// them lives here and nowhere else.
//
// Render does no I/O: the printout of kPrint is the printer's bytes, which the front end
// delivers to the port; the chart comes with its picture for a front end that shows it
// itself (a terminal).
#include <memory>
#include <string>

#include "bgi/framebuffer.h"
#include "forecast/kept_scores.h"
#include "platform/graphics_text.h"
#include "query/query.h"

namespace veruda::report {

// The chart as drawn: the pixels and the texts on them.
struct ChartPicture {
    bgi::Framebuffer image;
    platform::GraphicsTexts texts;
};

struct Report {
    std::string bytes;      // the document
    std::string mediaType;  // "text/plain; charset=utf-8", "text/csv", "application/json", ...
    std::string note;       // a remark beside the document (the places search cut short)
    std::shared_ptr<const ChartPicture> picture;  // kChart: what the document shows
};

// The report of the query in mode and format (query.mode and query.format as resolved, or
// another format of the same mode). Safe to call from several threads at once, with one
// KeptScores shared among them or none.
query::Result<Report> Render(const query::Query& query, query::Mode mode, query::Format format);
// The same with the days' season scores taken from kept, and kept there for the next report
// of the place (a front end that answers many requests); the document is the same.
query::Result<Report> Render(const query::Query& query, query::Mode mode, query::Format format,
                             forecast::KeptScores& kept);

// The media type of a format's documents.
std::string MediaType(query::Format format);

}  // namespace veruda::report
