/*
 * Builds the HTML frame and the place form by appending to a string, and hands out the style sheet
 * and icon as views of string literals. Plain text given to the builders is escaped on the way in,
 * while the page body is copied as it stands. The class names in the style sheet are a contract
 * with the code that writes the markup: renaming one here without the other silently loses its
 * styling.
 */
#include "serve/html.h"

#include "serve/escape.h"

namespace veruda::serve {

std::string PageHtml(std::string_view title, std::string_view body) {
    std::string page;
    // The extra 1024 bytes leave room for the fixed frame and an ordinary title, so a large body
    // is not copied again as the string grows.
    page.reserve(body.size() + 1024);
    page +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"color-scheme\" content=\"light dark\">\n<title>";
    page += HtmlEscape(title);
    page +=
        " - Veruda</title>\n<link rel=\"stylesheet\" href=\"/static/veruda.css\">\n"
        "<link rel=\"icon\" href=\"/favicon.svg\" type=\"image/svg+xml\">\n</head>\n<body>\n"
        "<header><a class=\"brand\" href=\"/\">Veruda</a></header>\n<main>\n";
    page += body;
    page +=
        "</main>\n<footer>Solunar periods and the activity curve are fishing and hunting lore, "
        "not a measured law; the tide is a guide, not for navigation.</footer>\n</body>\n</html>\n";
    return page;
}

// Submitting sends a GET to /day with place and date in the query, so the result has an address
// that can be bookmarked. The arguments refill the fields and land inside quoted attributes, hence
// the escaping. The min and max are the first and last day the pages serve, but they bind only the
// browser's form, not a typed address.
std::string PlaceForm(std::string_view place, std::string_view date) {
    std::string form =
        "<form class=\"picker\" action=\"/day\" method=\"get\">\n"
        "<label>Place <input name=\"place\" required maxlength=\"100\" "
        "placeholder=\"Prattville, or 32.47,-86.46\" value=\"";
    form += HtmlEscape(place);
    form +=
        "\"></label>\n<label>Day <input name=\"date\" type=\"date\" min=\"1901-01-01\" "
        "max=\"2099-12-31\" value=\"";
    form += HtmlEscape(date);
    form += "\"></label>\n<button type=\"submit\">Show the day</button>\n</form>\n";
    return form;
}

std::string_view StyleSheet() {
    // The view points at static storage and stays valid for the life of the program. Order matters
    // in the sheet: the narrow-screen block at the end swaps .phase for .mark in the month table,
    // and has the same specificity as the rules it overrides, so it must follow them. The band
    // colours carry alpha, 66 hex being 40 percent, so the page shows through the shading.
    return R"css(:root{--bg:#fdfcf8;--fg:#1c2430;--muted:#5b6675;--line:#d8d4c8;--card:#fff;
--accent:#1d5fa8;--major:#e7b54366;--minor:#7bb0e055;--curve:#c2410c;--tide:#0f766e}
@media (prefers-color-scheme:dark){:root{--bg:#10151c;--fg:#e6e9ee;--muted:#9aa5b4;
--line:#2c3644;--card:#18202a;--accent:#7fb4f0;--major:#e7b54344;--minor:#7bb0e033;
--curve:#fb923c;--tide:#2dd4bf}}
*{box-sizing:border-box}
body{margin:0;background:var(--bg);color:var(--fg);font:16px/1.45 system-ui,sans-serif}
header,main,footer{max-width:60rem;margin:0 auto;padding:.5rem 1rem}
header{border-bottom:1px solid var(--line)}
.brand{font-weight:700;text-decoration:none;color:var(--fg)}
a{color:var(--accent)}
h1{font-size:1.4rem;margin:.6rem 0}
h2{font-size:1.1rem;margin:1.2rem 0 .4rem}
footer{color:var(--muted);font-size:.8rem;border-top:1px solid var(--line);margin-top:2rem}
nav.steps{display:flex;flex-wrap:wrap;gap:.4rem 1rem;margin:.4rem 0}
.stars{color:#d97706;letter-spacing:.1em}
.muted{color:var(--muted)}
table{border-collapse:collapse;width:100%}
th,td{text-align:left;padding:.25rem .4rem;border-bottom:1px solid var(--line);vertical-align:top}
th{font-weight:600;white-space:nowrap}
.card{background:var(--card);border:1px solid var(--line);border-radius:.5rem;padding:.6rem;
margin:.6rem 0}
svg.curve{width:100%;height:auto;display:block}
svg.curve .axis{stroke:var(--line);stroke-width:1}
svg.curve text{fill:var(--muted);font-size:15px}
svg.curve .major{fill:var(--major)}
svg.curve .minor{fill:var(--minor)}
svg.curve .activity{fill:none;stroke:var(--curve);stroke-width:2}
svg.curve .tide{fill:none;stroke:var(--tide);stroke-width:2}
img.chart{max-width:100%;height:auto;image-rendering:pixelated;border:1px solid var(--line)}
table.month{table-layout:fixed}
table.month td{height:4.2rem;padding:.2rem}
table.month td a{display:block;text-decoration:none;color:var(--fg)}
table.month .day{font-weight:600}
table.month .phase{font-size:.75rem;color:var(--muted);overflow:hidden;text-overflow:ellipsis}
table.month .stars{font-size:.75rem;letter-spacing:0}
table.month .mark{display:none;font-size:.75rem;color:var(--muted)}
form.picker{display:flex;flex-wrap:wrap;gap:.5rem;align-items:end;margin:.6rem 0}
form.picker label{display:flex;flex-direction:column;font-size:.9rem;flex:1 1 12rem}
input,button{font:inherit;padding:.4rem;border:1px solid var(--line);border-radius:.3rem;
background:var(--card);color:var(--fg)}
button{background:var(--accent);color:var(--bg);border:none;padding:.45rem .9rem}
ul.places{padding-left:1.2rem}
.problem{border-left:4px solid #b91c1c;padding-left:.6rem}
@media (max-width:30rem){body{font-size:15px}th,td{padding:.2rem}
table.month td{height:3.4rem}table.month .phase{display:none}
table.month .mark{display:inline}}
)css";
}

// The colours are written out because a page's style sheet and its variables do not reach an icon
// loaded as a file of its own. Later shapes paint over earlier ones: disc, water, then the small
// circle.
std::string_view IconSvg() {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32"><circle cx="16" cy="16" r="15" fill="#1d5fa8"/><path d="M3 20c4-3 8-3 13 0s9 3 13 0v9H3z" fill="#7fb4f0"/><circle cx="21" cy="10" r="5" fill="#f5d26b"/></svg>
)svg";
}

}  // namespace veruda::serve
