// The search for the characters behind a substitution cipher's units (its
// characters, or the codes of a group cipher): simulated annealing on the language
// model's score, started again and again from the order of the units' frequencies
// shaken at random, on two threads that search apart. What the two, and every
// start that came near the best, read alike is what the search stands behind.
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
    double seconds = 2;  // an upper bound: a search that has settled stops before
    std::uint32_t seed = 1;
    // How many units may stand for one character: 1 for a one-for-one table, 3 for
    // the book cipher's three code sets.
    std::size_t perSymbol = 1;
    // Asked now and then with the milliseconds spent and allowed; false stops the
    // search (it throws Cancelled).
    Progress progress;
};

struct SearchResult {
    std::vector<Symbol> symbolOf;  // the character found for each unit
    double score = 0;              // LanguageModel::Score of the text so read
    // For each unit, another character a search that came close read it as, or
    // the unit's own when none read it otherwise.
    std::vector<Symbol> rivalOf;
    // The share of the text's characters every close search read alike, 0 to 1.
    double agreement = 0;
    // How far, in the score's natural-logarithm units over the whole text, the best
    // reading stands above the best of those that read the text otherwise (over 5 %
    // of its characters apart); large when no other reading comes near.
    double margin = 0;
    std::size_t starts = 0;  // how many searches were made, both threads together
};

SearchResult SearchSubstitution(const UnitText& text, const SearchLimits& limits);

}  // namespace zolvar
