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

}  // namespace
}  // namespace zolvar
