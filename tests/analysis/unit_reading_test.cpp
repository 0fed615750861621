#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "analysis/unit_reading.h"
#include "support/russian_texts.h"

namespace zolvar {
namespace {

// A text's characters as units: each different character its own unit.
UnitText UnitsOf(const std::string& text, std::vector<Symbol>& truth) {
    UnitText units;
    std::map<Symbol, std::uint16_t> unitOf;
    for (const Symbol s : SymbolsOf(text)) {
        const auto [at, added] = unitOf.emplace(s, static_cast<std::uint16_t>(unitOf.size()));
        if (added) truth.push_back(s);
        units.units.push_back(at->second);
    }
    units.unitCount = unitOf.size();
    return units;
}

// However many units change, one at a time or two, the total and the letters in
// known words kept up to date are what reading the text afresh gives: only the
// fours and the words beside a changed unit are counted again, and none is missed.
TEST(Reading, KeepsItsTotalAndKnownWordsAsTheUnitsChange) {
    std::vector<Symbol> key;
    const UnitText text = UnitsOf(testing::Typed(testing::RussianTexts()[3], 150), key);
    const LanguageModel& model = LanguageModel::Russian();
    Reading kept(text, model, 1.5), afresh(text, model, 1.5);
    kept.Assign(key);
    ASSERT_GT(kept.known(), 50u);  // the true reading is mostly words
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> unit(0, text.unitCount - 1);
    std::uniform_int_distribution<int> symbol(0, kAlphabetSize - 1);
    for (int step = 0; step < 2000; ++step) {
        const std::size_t u = unit(random);
        const double worth = kept.worth();
        double change;
        if (step % 2) {
            const std::size_t v = unit(random);
            if (v == u) continue;
            change = kept.Change(u, kept.key()[v], v, kept.key()[u]);  // an exchange
        } else {
            change = kept.Change(u, static_cast<Symbol>(symbol(random)), Reading::kNone, 0);  // a move
        }
        EXPECT_NEAR(kept.worth() - worth, change, 1e-3);
        if (step % 97 == 0 || step == 1999) {
            afresh.Assign(kept.key());
            ASSERT_EQ(kept.symbols(), afresh.symbols());
            ASSERT_EQ(kept.known(), afresh.known()) << "step " << step;
            ASSERT_NEAR(kept.total(), afresh.total(), 1e-2) << "step " << step;
        }
    }
}

// Without a weight the words are not counted, and the worth is the total.
TEST(Reading, WithoutAWeightIsTheScoreAlone) {
    std::vector<Symbol> key;
    const UnitText text = UnitsOf(testing::Typed(testing::RussianTexts()[3], 150), key);
    Reading plain(text, LanguageModel::Russian());
    plain.Assign(key);
    EXPECT_EQ(plain.known(), 0u);
    EXPECT_EQ(plain.worth(), plain.total());
    EXPECT_NEAR(plain.total() / static_cast<double>(plain.symbols().size()),
                LanguageModel::Russian().Score(plain.symbols()), 1e-3);
}

}  // namespace
}  // namespace zolvar
