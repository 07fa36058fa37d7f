#include "places/place_ranking.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "places/name_search.h"
#include "platform/edit_distance.h"

namespace veruda::places {

namespace {

bool IsWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

// The words of text, as views into it.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= text.size(); ++k) {
        if (k < text.size() && IsWordByte(static_cast<unsigned char>(text[k]))) continue;
        if (k > start) words.push_back(text.substr(start, k - start));
        start = k + 1;
    }
    return words;
}

// lowered (already in lower case) equals the start of text, ignoring case.
bool StartsWith(std::string_view text, std::string_view lowered) {
    if (lowered.size() > text.size()) return false;
    for (std::size_t k = 0; k < lowered.size(); ++k)
        if (Lower(text[k]) != lowered[k]) return false;
    return true;
}

bool Equal(std::string_view text, std::string_view lowered) {
    return text.size() == lowered.size() && StartsWith(text, lowered);
}

bool Contains(std::string_view text, std::string_view lowered) {
    for (std::size_t at = 0; at + lowered.size() <= text.size(); ++at)
        if (StartsWith(text.substr(at), lowered)) return true;
    return false;
}

// Every typed word satisfies holds against one of the name's words.
template <typename Holds>
bool EveryWord(const std::vector<std::string_view>& typed,
               const std::vector<std::string_view>& name, Holds holds) {
    return std::all_of(typed.begin(), typed.end(), [&](std::string_view t) {
        return std::any_of(name.begin(), name.end(),
                           [&](std::string_view n) { return holds(n, t); });
    });
}

std::size_t Gap(std::size_t a, std::size_t b) {
    return a > b ? a - b : b - a;
}

// A spelling counts as a near miss within a quarter of its letters, one to three.
std::size_t SpellingLimit(std::string_view text) {
    return std::clamp<std::size_t>(text.size() / 4, 1, 3);
}

constexpr std::size_t kLongestTypedName = 64;

// How many times each letter and digit occurs (everything else in one count).
using Letters = std::array<int, 37>;

Letters LettersOf(std::string_view text) {
    Letters counts{};
    for (char c : text) {
        c = Lower(c);
        ++counts[c >= 'a' && c <= 'z' ? c - 'a' : c >= '0' && c <= '9' ? 26 + c - '0' : 36];
    }
    return counts;
}

// A cheap lower bound of the spelling distance: each change moves at most two counts.
std::size_t LetterBound(const Letters& a, const Letters& b) {
    std::size_t moved = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        moved += static_cast<std::size_t>(std::abs(a[k] - b[k]));
    return (moved + 1) / 2;
}

}  // namespace

std::vector<RankedPlace> RankPlaces(std::string_view text, const Gazetteer& gazetteer,
                                    const SpecialPlaces& special, MatchTier worst) {
    std::vector<RankedPlace> ranked;
    const std::string lowered = Lowered(text);
    const std::vector<std::string_view> typed = Words(lowered);
    // No place has a name this long: nothing to rank (and no long spelling sums to do).
    if (typed.empty() || text.size() > kLongestTypedName) return ranked;
    const std::size_t limit = SpellingLimit(text);
    const Letters typedLetters = LettersOf(lowered);
    const bool withArea = lowered.find(',') != std::string::npos;
    std::set<std::tuple<int, int, int>> soundAlike;
    if (worst >= MatchTier::kSoundAlike)
        for (const SearchHit& hit : FindSimilarPlaces(text, gazetteer))
            soundAlike.insert({hit.selection.region, hit.selection.area, hit.selection.place});
    for (const PlaceEntry& entry : AllPlaceEntries(gazetteer, special)) {
        const std::string_view name = entry.name;
        const std::size_t fullSize = name.size() + 2 + entry.areaName.size();
        // The spelling distance is the costly part: worked out for the sound-alikes and near
        // misses only. Inside the word tiers the closer length ranks first, which for a name
        // that contains the text is the same thing.
        // "Name, Area" only when a comma was typed.
        auto full = [&] { return std::string(name) + ", " + std::string(entry.areaName); };
        auto spelling = [&] {
            const std::size_t d = platform::EditDistance(lowered, name);
            return withArea ? std::min(d, platform::EditDistance(lowered, full())) : d;
        };
        auto nearMiss = [&] {
            if (Gap(name.size(), lowered.size()) <= limit &&
                LetterBound(typedLetters, LettersOf(name)) <= limit)
                return true;
            return withArea && Gap(fullSize, lowered.size()) <= limit &&
                   LetterBound(typedLetters, LettersOf(full())) <= limit;
        };
        const bool exact =
            Equal(name, lowered) ||
            (lowered.size() == fullSize && StartsWith(lowered.substr(name.size()), ", ") &&
             Equal(lowered.substr(0, name.size()), Lowered(name)) &&
             Equal(entry.areaName, lowered.substr(name.size() + 2)));
        const std::vector<std::string_view> words =
            exact ? std::vector<std::string_view>() : Words(name);
        RankedPlace r{MatchTier::kExact, 0, entry};
        if (exact) {
        } else if (EveryWord(typed, words, Equal)) {
            r = {MatchTier::kWords, Gap(name.size(), lowered.size()), entry};
        } else if (EveryWord(typed, words, StartsWith)) {
            r = {MatchTier::kWordPrefixes, Gap(name.size(), lowered.size()), entry};
        } else if (std::all_of(typed.begin(), typed.end(),
                               [&](std::string_view t) { return Contains(name, t); })) {
            r = {MatchTier::kContained, Gap(name.size(), lowered.size()), entry};
        } else if (soundAlike.count(
                       {entry.selection.region, entry.selection.area, entry.selection.place}) > 0) {
            r = {MatchTier::kSoundAlike, spelling(), entry};
        } else if (worst >= MatchTier::kSpelling && nearMiss()) {
            r = {MatchTier::kSpelling, spelling(), entry};
            if (r.distance > limit) continue;
        } else {
            continue;
        }
        if (r.tier <= worst) ranked.push_back(r);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const RankedPlace& a, const RankedPlace& b) {
        return std::tie(a.tier, a.distance) < std::tie(b.tier, b.distance);
    });
    return ranked;
}

}  // namespace veruda::places
