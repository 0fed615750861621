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

// Each substitution's table comes back from the ciphertext alone, with enough of
// the text right, and is a table the settings window takes: deciphering the
// ciphertext with it gives the recovered text.
struct SearchCase {
    Method method;
    std::size_t length;
    double right;
};

TEST(Crack, EverySubstitutionTableComesBackFromItsCiphertext) {
    const SearchCase cases[] = {
        {Method::Shsd, 1000, 0.95},
        {Method::Trpl, 1000, 0.95},
        {Method::Grkv, 1000, 0.95},
        {Method::Knsh, 1000, 0.90},
    };
    std::uint32_t seed = 200;
    for (const SearchCase& c : cases) {
        const std::vector<std::string> table = testing::RandomTable(c.method, ++seed);
        const std::string plain = Typed(RussianTexts()[seed % RussianTexts().size()], c.length);
        const std::string cipher = testing::Through(c.method, Direction::Into, table, plain);
        const Recovery r = Crack(c.method, cipher, {.seconds = 3, .seed = 1, .progress = {}});
        const std::string expected = testing::Through(c.method, Direction::OutOf, table, cipher);
        EXPECT_GE(testing::Agreement(r.text, expected), c.right) << InfoOf(c.method).code << "\n" << r.text;
        EXPECT_EQ(r.tableLines.size(), InfoOf(c.method).tableLines);
        EXPECT_EQ(testing::Through(c.method, Direction::OutOf, r.tableLines, cipher), r.text) << InfoOf(c.method).code;
        EXPECT_GT(r.sureness, 0.8) << InfoOf(c.method).code;
    }
}

// Whatever a pane holds, every attack ends with a whole table and a text: bytes
// of every value, far more different groups than any table has, a long text.
TEST(Crack, AnyTextEndsWithAWholeTable) {
    std::string noise;
    std::mt19937 random(9);
    for (int i = 0; i < 60000; ++i) noise += static_cast<char>(random() % 256);
    for (const auto& m : kMethods) {
        for (const std::string& text : {std::string(), noise, std::string(30000, 'a')}) {
            const Recovery r = Crack(m.method, text, {.seconds = 0.05, .seed = 1, .progress = {}});
            EXPECT_EQ(r.tableLines.size(), m.tableLines) << m.code;
            EXPECT_GE(r.sureness, 0.0);
            EXPECT_LE(r.sureness, 1.0);
        }
    }
}

// A search asked to stop stops, with nothing recovered.
TEST(Crack, AStoppedSearchThrowsCancelled) {
    const std::vector<std::string> table = testing::RandomTable(Method::Shsd, 7);
    const std::string cipher = testing::Through(Method::Shsd, Direction::Into, table, Typed(RussianTexts()[1], 300));
    const Progress stop = [](std::size_t, std::size_t) { return false; };
    EXPECT_THROW(Crack(Method::Shsd, cipher, {.seconds = 5, .seed = 1, .progress = stop}), Cancelled);
}

}  // namespace
}  // namespace zolvar
