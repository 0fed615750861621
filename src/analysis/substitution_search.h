// The search for the characters behind a substitution cipher's units (its
// characters, or the codes of a group cipher): simulated annealing on the language
// model's score, started again and again from the order of the units' frequencies
// shaken at random, on two threads that search apart. What the two, and every
// start that came near the best, read alike is what the search stands behind.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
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

// A unit no known text pins to a character.
inline constexpr Symbol kFree = 0xFF;

struct SearchLimits {
    double seconds = 2;  // an upper bound: a search that has settled stops before
    std::uint32_t seed = 1;
    // How many units may stand for one character: 1 for a one-for-one table, 3 for
    // the book cipher's three code sets.
    std::size_t perSymbol = 1;
    // Asked now and then with the milliseconds spent and allowed; false stops the
    // search (it throws Cancelled).
    Progress progress;
    // A known piece of the plain text (a crib), as symbols: the search lays it at
    // every place of the text where it fits the units (the same unit always the
    // same character, and a character no more units than perSymbol), tries each
    // place with a short search, and searches on from the best with those units
    // pinned. Empty: nothing is known.
    std::vector<Symbol> crib;
    // Units pinned to a character, kFree for the others (empty: none); the crib
    // search fills it.
    std::vector<Symbol> pinned;
    // Set from outside, it ends the search as the time's end does: the best found
    // so far is the result (where progress answering false throws it away).
    const std::atomic<bool>* enough = nullptr;
    // Told, from the search's thread, the text of the best reading so far (the
    // units' characters, line breaks as '\n', at most the first 1 500 or so) and
    // its score per character, each time a start beats the best before it.
    std::function<void(const std::string& text, double score)> onBest;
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
    // Where the crib was laid: its first unit's place in the text; npos when there
    // was none, or it fitted nowhere.
    std::size_t cribAt = static_cast<std::size_t>(-1);
};

SearchResult SearchSubstitution(const UnitText& text, const SearchLimits& limits);

}  // namespace zolvar
