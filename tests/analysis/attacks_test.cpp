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

// The search reads whole lines, and of a line that does not fit whole its whole
// codes: a triplet's or book's three characters, a Greek square's two.
TEST(Crack, TheSampleIsWholeLinesAndWholeCodes) {
    const std::string longLine(kCrackSample + 1001, '1');
    const std::string upToTheEdge(kCrackSample - 1, '1');
    struct Case {
        Method method;
        std::string text;
        std::string sample;
    };
    const Case cases[] = {
        {Method::Trpl, "123456", "123456"},
        {Method::Trpl, longLine, longLine.substr(0, kCrackSample / 3 * 3)},
        {Method::Grkv, longLine, longLine.substr(0, kCrackSample)},
        {Method::Shsd, longLine, longLine.substr(0, kCrackSample)},
        {Method::Knsh, "12\n" + longLine, "12\n" + longLine.substr(0, (kCrackSample - 3) / 3 * 3)},
        // A break at the edge ends the sample; a line with no whole code in the
        // room is left out with its break.
        {Method::Trpl, upToTheEdge + "\n" + longLine, upToTheEdge},
        {Method::Trpl, upToTheEdge.substr(1) + "\n" + longLine, upToTheEdge.substr(1)},
    };
    for (const Case& c : cases) {
        const std::string_view sample = CrackSample(c.method, c.text);
        EXPECT_EQ(sample.size(), c.sample.size()) << InfoOf(c.method).code;
        EXPECT_EQ(sample, c.sample) << InfoOf(c.method).code;
    }
}

// A ciphertext is known by its codes: the Greek square's coordinate pairs, the
// book's digits, and for all three groups few enough to be the table's codes. A
// line damaged here and there leaves it one; a text in plain characters is none.
TEST(Crack, ACiphertextIsKnownByItsCodes) {
    const std::string plain = Typed(RussianTexts()[4], 3000);
    const std::string shifted =
        testing::Through(Method::Shsd, Direction::Into, testing::RandomTable(Method::Shsd, 3), plain);
    for (const Method method : {Method::Trpl, Method::Grkv, Method::Knsh}) {
        const std::string code(InfoOf(method).code);
        const std::string cipher = testing::Through(method, Direction::Into, testing::RandomTable(method, 11), plain);
        EXPECT_TRUE(IsCiphertextOf(method, cipher)) << code;
        std::string damaged = cipher;
        damaged.erase(damaged.find('\n') + 5, 1);
        EXPECT_TRUE(IsCiphertextOf(method, damaged)) << code;
        EXPECT_TRUE(IsCiphertextOf(method, "")) << code;
        EXPECT_FALSE(IsCiphertextOf(method, plain)) << code;
        EXPECT_FALSE(IsCiphertextOf(method, shifted)) << code;
    }
    // The default triplet codes are letters: no Greek square's, no book's.
    Workspace ws;
    Enter(ws, "00000000");
    const std::string letters =
        testing::Through(Method::Trpl, Direction::Into, TableFileLines(ws, Method::Trpl), plain);
    EXPECT_FALSE(IsCiphertextOf(Method::Grkv, letters));
    EXPECT_FALSE(IsCiphertextOf(Method::Knsh, letters));
    for (const Method method : {Method::Shkt, Method::Shsd, Method::Shvg})
        EXPECT_TRUE(IsCiphertextOf(method, plain)) << InfoOf(method).code;
}

}  // namespace
}  // namespace zolvar
