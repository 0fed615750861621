// The search for the characters behind a substitution cipher's units (its
// characters, or the codes of a group cipher): hill-climbing on the language
// model's score, first from the order of the units' frequencies, then again and
// again from the best assignment shaken at random, until the best no longer
// improves for a while or the time is up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/language_model.h"
#include "core/progress.h"

namespace zolvar {

// A line break in a unit text; it reads as a space.
inline constexpr std::uint16_t kUnitBreak = 0xFFFF;

struct UnitText {
    std::vector<std::uint16_t> units;  // unit ids from 0, and kUnitBreak between lines
    std::size_t unitCount = 0;         // how many distinct units
};

struct SearchLimits {
    double seconds = 2;
    std::uint32_t seed = 1;
    // How many units may stand for one character: 1 for a one-for-one table, 3 for
    // the book cipher's three code sets.
    std::size_t perSymbol = 1;
    // Asked between climbs with the milliseconds spent and allowed; false stops the
    // search (it throws Cancelled).
    Progress progress;
};

struct SearchResult {
    std::vector<Symbol> symbolOf;  // the character found for each unit
    double score = 0;              // LanguageModel::Score of the text so read
    std::size_t climbs = 0;
};

SearchResult SearchSubstitution(const UnitText& text, const SearchLimits& limits);

}  // namespace zolvar
