/*
 * Splits a raw request target into decoded path segments and query parameters, or refuses it with
 * a status and a reason. ParseTarget checks length and raw bytes first, cuts at the separators,
 * and only then has Decode undo the escapes piece by piece, so an encoded separator cannot change
 * the structure: ?a=x%26y is one parameter with the value x&y.
 */
#include "serve/target.h"

#include "serve/escape.h"

namespace veruda::serve {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes text ("+" as a blank in a query); false with the reason.
bool Decode(std::string_view text, bool query, std::string& out, std::string& error) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie inside text. "%41" gives 4 * 16 + 1 = 65, the letter A; "%4" at
            // the end is refused.
            const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) {
                error = "a % in the address is not followed by two hex digits";
                return false;
            }
            c = static_cast<char>(high * 16 + low);
            i += 2;
        } else if (query && c == '+') {
            // Only a literal + gets here; an escaped %2B took the branch above and stays a plus.
            c = ' ';
        }
        // Tested after decoding, so %00 is caught too. Unsigned, because a UTF-8 byte above 0x7f
        // could be negative as a char and pass for a control character.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) {
            error = "the address holds a control character";
            return false;
        }
        out += c;
    }
    if (!IsUtf8(out)) {
        error = "the address is not UTF-8 text";
        return false;
    }
    return true;
}

Target Refuse(int status, std::string error) {
    Target t;
    t.status = status;
    t.error = std::move(error);
    return t;
}

}  // namespace

std::string Target::Get(const std::string& name) const {
    // An absent parameter and an empty one look alike here; Has tells them apart.
    const auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

Target ParseTarget(std::string_view raw) {
    if (raw.size() > kMaxTargetBytes)
        return Refuse(414,
                      "the address is longer than " + std::to_string(kMaxTargetBytes) + " bytes");
    if (raw.empty() || raw.front() != '/') return Refuse(400, "the address must begin with /");
    for (const char c : raw) {
        const auto b = static_cast<unsigned char>(c);
        // Text beyond ASCII must come percent-encoded.
        if (b <= 0x20 || b >= 0x7f) return Refuse(400, "the address holds a byte it may not");
    }
    const std::size_t mark = raw.find('?');
    const std::string_view path = raw.substr(0, mark);
    std::string_view queryText = mark == std::string_view::npos ? "" : raw.substr(mark + 1);
    if (const std::size_t hash = queryText.find('#'); hash != std::string_view::npos)
        queryText = queryText.substr(0, hash);

    Target t;
    std::string error, piece;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        // Doubled and trailing slashes leave no segment: /place//x/ gives place and x.
        if (!segment.empty()) {
            if (!Decode(segment, false, piece, error)) return Refuse(400, error);
            // Compared after decoding, so %2e%2e is refused as well.
            if (piece == "." || piece == "..")
                return Refuse(400, "the address may not hold . or .. as a part");
            if (piece.find('/') != std::string::npos || piece.find('\\') != std::string::npos)
                return Refuse(400, "a part of the address may not hold a slash");
            t.segments.push_back(piece);
        }
        start = end + 1;
    }
    start = 0;
    while (start < queryText.size()) {
        std::size_t end = queryText.find('&', start);
        if (end == std::string_view::npos) end = queryText.size();
        const std::string_view pair = queryText.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        // Only the first = divides: a=b=c has the value b=c, and a bare name gets an empty value.
        const std::size_t equals = pair.find('=');
        std::string name, value;
        if (!Decode(pair.substr(0, equals), true, name, error)) return Refuse(400, error);
        if (equals != std::string_view::npos &&
            !Decode(pair.substr(equals + 1), true, value, error))
            return Refuse(400, error);
        // Counted before inserting: 16 are kept and the next is refused, even if it is a repeat.
        if (t.query.size() >= kMaxParameters) return Refuse(400, "too many parameters");
        if (!t.query.emplace(name, value).second)
            return Refuse(400, "the parameter " + name + " is given twice");
    }
    t.ok = true;
    return t;
}

}  // namespace veruda::serve
