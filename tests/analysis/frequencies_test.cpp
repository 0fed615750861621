#include <gtest/gtest.h>

#include "analysis/frequencies.h"
#include "analysis/language_model.h"
#include "support/russian_texts.h"

namespace zolvar {
namespace {

TEST(Frequencies, CountCharactersButNotLineBreaks) {
    const Frequencies f = CountCharacters("aab\nba");
    EXPECT_EQ(f.total, 5u);
    EXPECT_EQ(f.counts['a'], 3u);
    EXPECT_EQ(f.counts['b'], 2u);
    EXPECT_EQ(f.counts['\n'], 0u);
    // (3 * 2 + 2 * 1) / (5 * 4)
    EXPECT_DOUBLE_EQ(IndexOfCoincidence(f), 8.0 / 20.0);
    EXPECT_EQ(IndexOfCoincidence(CountCharacters("a")), 0.0);
}

TEST(Frequencies, GroupsStartAfreshOnEveryLineAndDropAShortLastGroup) {
    const GroupFrequencies f = CountGroups("abcabcab\nabcx", 3);
    EXPECT_EQ(f.total, 3u);
    EXPECT_EQ(f.counts.at("abc"), 3u);
    EXPECT_DOUBLE_EQ(IndexOfCoincidence(f), 1.0);
    EXPECT_EQ(CountGroups("abc", 0).total, 0u);
}

TEST(Frequencies, AlphabetSharesFoldCapitalsAndSkipWhatIsNotInTheAlphabet) {
    const auto shares = AlphabetShares(
        "Aa\n\xA7"
        "b");  // § is not in the alphabet
    const auto a = std::string_view(kBaseAlphabet).find('a');
    const auto b = std::string_view(kBaseAlphabet).find('b');
    const auto space = kAlphabetSize - 1;
    EXPECT_DOUBLE_EQ(shares[a], 2.0 / 3);
    EXPECT_DOUBLE_EQ(shares[b], 1.0 / 3);
    EXPECT_DOUBLE_EQ(shares[space], 0.0);  // a line break is no character
}

// Russian has a high index of coincidence, and a text evenly spread over the
// alphabet the lowest; the model scores its own language far above noise.
TEST(LanguageModel, TellsRussianFromNoise) {
    const LanguageModel& model = LanguageModel::Russian();
    EXPECT_NEAR(model.IndexOfCoincidence(), 0.055, 0.015);
    const std::string& text = testing::RussianTexts().front();
    const double ioc = IndexOfCoincidence(CountCharacters(text));
    EXPECT_GT(ioc, 0.04);
    std::string even;
    for (std::size_t i = 0; i < text.size(); ++i) even += kBaseAlphabet[(i * 37) % kAlphabetSize];
    EXPECT_LT(IndexOfCoincidence(CountCharacters(even)), 0.012);
    EXPECT_GT(model.Score(SymbolsOf(text)), -2.9);
    EXPECT_LT(model.Score(SymbolsOf(even)), -4.0);
}

}  // namespace
}  // namespace zolvar
