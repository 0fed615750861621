#include <gtest/gtest.h>

#include "analysis/attacks.h"
#include "crack_support.h"
#include "support/russian_texts.h"

namespace zolvar {
namespace {

using testing::RussianTexts;
using testing::Typed;

TEST(Crack, ThePicketFenceNeedsNoKey) {
    const std::string plain = Typed(RussianTexts()[0], 200);
    const std::string cipher = testing::Through(Method::Shkt, Direction::Into, {}, plain);
    const Recovery r = Crack(Method::Shkt, cipher);
    EXPECT_TRUE(r.tableLines.empty());
    EXPECT_EQ(r.text, testing::Through(Method::Shkt, Direction::OutOf, {}, cipher));
    EXPECT_GT(r.sureness, 0.8);
}

// The full key from 100 characters, for texts and keys drawn at random.
TEST(Crack, TheDateShiftKeyComesBackFromAHundredCharacters) {
    for (std::uint32_t i = 0; i < 5; ++i) {
        const std::vector<std::string> key = testing::RandomTable(Method::Shvg, 100 + i);
        const std::string plain = Typed(RussianTexts()[i * 3], 100);
        const std::string cipher = testing::Through(Method::Shvg, Direction::Into, key, plain);
        const Recovery r = Crack(Method::Shvg, cipher);
        EXPECT_EQ(r.tableLines, key) << i;
        EXPECT_EQ(r.text, testing::Through(Method::Shvg, Direction::OutOf, key, cipher)) << i;
    }
}

TEST(Crack, ADateShiftKeyReadsAsADateWhenItIsOne) {
    EXPECT_EQ(KeyAsDate("16122026"), "16.12.2026");
    EXPECT_EQ(KeyAsDate("29022024"), "29.02.2024");
    EXPECT_EQ(KeyAsDate("29022023"), "");
    EXPECT_EQ(KeyAsDate("31132026"), "");
    EXPECT_EQ(KeyAsDate("1612202"), "");
}

// At least 95 % of a 1000-character text right, from the ciphertext alone.
TEST(Crack, TheShiftTableComesBackFromAThousandCharacters) {
    for (std::uint32_t i = 0; i < 2; ++i) {
        const std::vector<std::string> table = testing::RandomTable(Method::Shsd, 200 + i);
        const std::string plain = Typed(RussianTexts()[i * 7], 1000);
        const std::string cipher = testing::Through(Method::Shsd, Direction::Into, table, plain);
        const Recovery r = Crack(Method::Shsd, cipher, {.seconds = 2, .seed = 1, .progress = {}});
        const std::string expected = testing::Through(Method::Shsd, Direction::OutOf, table, cipher);
        EXPECT_GE(testing::Agreement(r.text, expected), 0.95) << i << "\n" << r.text;
        // The table is one the settings window takes: deciphering with it gives the text.
        EXPECT_EQ(testing::Through(Method::Shsd, Direction::OutOf, r.tableLines, cipher), r.text);
    }
}

}  // namespace
}  // namespace zolvar
