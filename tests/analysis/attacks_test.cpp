#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <utility>

#include "analysis/attacks.h"
#include "core/text.h"
#include "crack_support.h"
#include "support/russian_texts.h"

namespace zolvar {
namespace {

using testing::RussianTexts;
using testing::Typed;

// The first length characters of the test texts from the index-th on, typed.
std::string Texts(std::size_t index, std::size_t length) {
    std::string all;
    for (std::size_t i = index; all.size() < length; ++i) all += RussianTexts()[i % RussianTexts().size()] + " ";
    return Typed(all, length);
}

// A known text is laid where it fits and kept there: the reading holds it at its
// place, each of its characters read from the units the crib pinned, for the
// one-for-one tables and the book's three codes; a crib that fits nowhere leaves
// the search as it would be without one. Each crack has time enough for every
// place to be tried however loaded the machine: one cut short tries the first only.
TEST(Crack, AKnownTextIsLaidWhereItFitsAndKept) {
    const std::string plain = Texts(6, 200);
    const std::string line = LowerCase(plain.substr(0, plain.find('\n')));
    const std::string crib = line.substr(20, 10);
    for (const Method method : {Method::Shsd, Method::Trpl, Method::Grkv, Method::Knsh}) {
        const std::string cipher = testing::Through(method, Direction::Into, testing::RandomTable(method, 21), plain);
        const Recovery r = Crack(
            method, cipher, {.seconds = 30, .seed = 1, .progress = {}, .crib = crib, .enough = nullptr, .onBest = {}});
        EXPECT_EQ(r.text.substr(20, 10), crib) << InfoOf(method).code << ": " << r.text.substr(0, 64);
    }
    const std::string cipher =
        testing::Through(Method::Shsd, Direction::Into, testing::RandomTable(Method::Shsd, 21), Texts(6, 1000));
    const Recovery without = Crack(
        Method::Shsd, cipher, {.seconds = 60, .seed = 4, .progress = {}, .crib = {}, .enough = nullptr, .onBest = {}});
    // Ten of one character in a row: no ten units of this text are one.
    const Recovery nowhere = Crack(
        Method::Shsd, cipher,
        {.seconds = 60, .seed = 4, .progress = {}, .crib = std::string(10, '\xE0'), .enough = nullptr, .onBest = {}});
    EXPECT_EQ(nowhere.text, without.text);
}

// A hundred characters and a known word: the model alone reads a wrong text
// above the true one there, and what tells them apart is that the true one is
// made of words. The searches the crib pins weigh them, and break it.
TEST(Crack, AShortTextWithAKnownWordIsReadInWords) {
    for (const std::size_t text : {4, 7}) {
        const std::string plain = Typed(RussianTexts()[text], 100);
        const std::string line = LowerCase(plain.substr(0, plain.find('\n')));
        const std::string crib = line.substr((line.size() - 8) / 2, 8);
        for (const Method method : {Method::Shsd, Method::Trpl, Method::Grkv}) {
            const std::vector<std::string> table = testing::RandomTable(method, 40 + static_cast<std::uint32_t>(text));
            const std::string cipher = testing::Through(method, Direction::Into, table, plain);
            const std::string right = testing::Through(method, Direction::OutOf, table, cipher);
            const Recovery r =
                Crack(method, cipher,
                      {.seconds = 30, .seed = 1, .progress = {}, .crib = crib, .enough = nullptr, .onBest = {}});
            EXPECT_GE(testing::Agreement(r.text, right), 0.95) << InfoOf(method).code << " " << text << ":\n"
                                                               << r.text << "\n"
                                                               << right;
        }
    }
}

// The search tells its best text as it goes, and «Стоп» (enough) ends it with
// the best so far, a whole result, where a progress that says stop throws.
TEST(Crack, TellsItsBestSoFarAndStopsKeepingIt) {
    const std::string plain = Texts(2, 600);
    const std::string cipher =
        testing::Through(Method::Trpl, Direction::Into, testing::RandomTable(Method::Trpl, 12), plain);
    std::vector<std::pair<std::string, double>> told;
    std::atomic<bool> enough{false};
    const Recovery r = Crack(Method::Trpl, cipher,
                             {.seconds = 30,
                              .seed = 1,
                              .progress = {},
                              .crib = {},
                              .enough = &enough,
                              .onBest = [&](const std::string& text, double score) {
                                  told.emplace_back(text, score);
                                  enough = true;  // as if «Стоп» came after the first
                              }});
    ASSERT_EQ(told.size(), 1u);
    // A character for every code, a line break for every break.
    EXPECT_EQ(told[0].first.size(), plain.size());
    EXPECT_EQ(std::count(r.text.begin(), r.text.end(), '\n'), std::count(plain.begin(), plain.end(), '\n'));
    EXPECT_EQ(r.tableLines.size(), 1u);
    EXPECT_LT(told[0].second, 0);
}

TEST(Crack, ThePicketFenceNeedsNoKey) {
    const std::string plain = Typed(RussianTexts()[0], 200);
    const std::string cipher = testing::Through(Method::Shkt, Direction::Into, {}, plain);
    const Recovery r = Crack(Method::Shkt, cipher);
    EXPECT_TRUE(r.tableLines.empty());
    EXPECT_EQ(r.text, testing::Through(Method::Shkt, Direction::OutOf, {}, cipher));
    EXPECT_EQ(r.verdict, Verdict::Stands);
    EXPECT_GT(r.sureness, 0.9);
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

// Each method's table comes back from a ciphertext alone, at a length its
// attack should break, and the crack stands behind it; the table is one the
// settings window takes: deciphering the ciphertext with it gives the text found.
// The time is ample: a search that has settled stops long before it, and a
// slow build (the sanitizers') still settles.
struct SearchCase {
    Method method;
    std::size_t length;
    double seconds;
};

TEST(Crack, EveryMethodIsBrokenAndSaysSo) {
    const SearchCase cases[] = {
        {Method::Shvg, 100, 60}, {Method::Shsd, 500, 60},   {Method::Trpl, 500, 60},
        {Method::Grkv, 500, 60}, {Method::Knsh, 2000, 300},
    };
    std::uint32_t seed = 200;
    for (const SearchCase& c : cases) {
        const std::string code(InfoOf(c.method).code);
        const std::vector<std::string> table = testing::RandomTable(c.method, ++seed);
        const std::string plain = Texts(seed % RussianTexts().size(), c.length);
        const std::string cipher = testing::Through(c.method, Direction::Into, table, plain);
        const Recovery r =
            Crack(c.method, cipher,
                  {.seconds = c.seconds, .seed = 1, .progress = {}, .crib = {}, .enough = nullptr, .onBest = {}});
        const std::string expected = testing::Through(c.method, Direction::OutOf, table, cipher);
        EXPECT_GE(testing::Agreement(r.text, expected), 0.98) << code << "\n" << r.text;
        EXPECT_EQ(r.tableLines.size(), InfoOf(c.method).tableLines) << code;
        EXPECT_EQ(testing::Through(c.method, Direction::OutOf, r.tableLines, cipher), r.text) << code;
        EXPECT_EQ(r.verdict, Verdict::Stands) << code;
        EXPECT_GE(r.sureness, 0.9) << code;
    }
}

// The same ciphertext and seed give the same table, however the two searches'
// threads were scheduled.
TEST(Crack, TheSameSeedGivesTheSameResult) {
    for (const Method method : {Method::Shsd, Method::Knsh}) {
        const std::vector<std::string> table = testing::RandomTable(method, 31);
        const std::string cipher = testing::Through(method, Direction::Into, table,
                                                    Typed(RussianTexts()[5], method == Method::Knsh ? 600 : 200));
        const CrackOptions options{
            .seconds = 60, .seed = 5, .progress = {}, .crib = {}, .enough = nullptr, .onBest = {}};
        const Recovery first = Crack(method, cipher, options);
        const Recovery second = Crack(method, cipher, options);
        EXPECT_EQ(first.tableLines, second.tableLines) << InfoOf(method).code;
        EXPECT_EQ(first.text, second.text) << InfoOf(method).code;
        EXPECT_EQ(first.sureness, second.sureness) << InfoOf(method).code;
    }
}

// A short piece enciphered again and again by a one-for-one table tells no more
// than once: a text made of a hundred characters over and over is as sure as those
// hundred, not as sure as the thousands it fills. (The book's codes, drawn anew
// each time, do tell more.) Both cracks have time to settle.
TEST(Crack, ARepeatedPieceIsNoSurerThanThePieceOnce) {
    for (const std::size_t text : {1, 4}) {
        const std::string once = Typed(RussianTexts()[text], 100);
        std::string again;
        while (again.size() < 3000) again += once + "\n";
        for (const Method method : {Method::Shsd, Method::Grkv}) {
            const std::vector<std::string> table = testing::RandomTable(method, 2);
            const auto crack = [&](const std::string& plain) {
                return Crack(method, testing::Through(method, Direction::Into, table, plain),
                             {.seconds = 20, .seed = 1, .progress = {}, .crib = {}, .enough = nullptr, .onBest = {}});
            };
            const Recovery single = crack(once), repeated = crack(again);
            EXPECT_LT(repeated.sureness, std::max(single.sureness, 0.5) + 0.1)
                << InfoOf(method).code << " text " << text << ": once " << single.sureness;
        }
    }
}

// What is no ciphertext of the method is never broken with confidence: random
// bytes, a Greek square's pairs read as the shift cipher's characters, a book's
// digits read as a triplet's codes.
TEST(Crack, NoiseAndTheWrongMethodAreNotBroken) {
    std::mt19937 random(4);
    std::string noise;
    for (int i = 0; i < 1500; ++i) noise += i % 60 == 59 ? '\n' : kBaseAlphabet[random() % kAlphabetSize];
    const std::string plain = Typed(RussianTexts()[7], 1000);
    const std::string pairs =
        testing::Through(Method::Grkv, Direction::Into, testing::RandomTable(Method::Grkv, 8), plain);
    const std::string digits =
        testing::Through(Method::Knsh, Direction::Into, testing::RandomTable(Method::Knsh, 9), plain);
    const struct {
        Method method;
        const std::string& text;
    } cases[] = {{Method::Shsd, noise}, {Method::Trpl, noise}, {Method::Shvg, noise}, {Method::Knsh, noise},
                 {Method::Shkt, noise}, {Method::Shsd, pairs}, {Method::Trpl, digits}};
    for (const auto& c : cases) {
        const Recovery r = Crack(
            c.method, c.text, {.seconds = 2, .seed = 1, .progress = {}, .crib = {}, .enough = nullptr, .onBest = {}});
        EXPECT_NE(r.verdict, Verdict::Stands) << InfoOf(c.method).code << "\n" << r.text;
        EXPECT_LT(r.sureness, 0.5) << InfoOf(c.method).code;
    }
}

// The characters marked are those a search that came close read otherwise: a
// short ciphertext leaves some in doubt, each standing in the text found, and
// the share of the text not in doubt is what the searches agreed on; a long one
// leaves none.
TEST(Crack, TheMarkedCharactersAreThoseTheSearchesReadOtherwise) {
    const std::vector<std::string> table = testing::RandomTable(Method::Shsd, 12);
    const auto crack = [&table](std::size_t length) {
        const std::string plain = Texts(2, length);
        return Crack(Method::Shsd, testing::Through(Method::Shsd, Direction::Into, table, plain),
                     {.seconds = 60, .seed = 1, .progress = {}, .crib = {}, .enough = nullptr, .onBest = {}});
    };
    const Recovery shortOne = crack(300);
    ASSERT_FALSE(shortOne.doubts.empty());
    std::size_t inDoubt = 0;
    for (const char c : shortOne.text) {
        const bool doubtful =
            std::any_of(shortOne.doubts.begin(), shortOne.doubts.end(), [c](const Doubt& d) { return d.found == c; });
        inDoubt += doubtful && c != '\n';
    }
    for (const Doubt& d : shortOne.doubts) {
        EXPECT_NE(d.found, d.rival);
        EXPECT_NE(shortOne.text.find(d.found), std::string::npos);
    }
    const std::size_t shown = shortOne.characters;
    EXPECT_NEAR(shortOne.agreement, 1.0 - static_cast<double>(inDoubt) / static_cast<double>(shown), 0.02);
    const Recovery longOne = crack(2000);
    EXPECT_TRUE(longOne.doubts.empty());
    EXPECT_EQ(longOne.agreement, 1.0);
}

// Whatever a pane holds, every attack ends with a whole table and a text: bytes
// of every value, far more different groups than any table has, a long text.
TEST(Crack, AnyTextEndsWithAWholeTable) {
    std::string noise;
    std::mt19937 random(9);
    for (int i = 0; i < 60000; ++i) noise += static_cast<char>(random() % 256);
    for (const auto& m : kMethods) {
        for (const std::string& text : {std::string(), noise, std::string(30000, 'a')}) {
            const Recovery r =
                Crack(m.method, text,
                      {.seconds = 0.05, .seed = 1, .progress = {}, .crib = {}, .enough = nullptr, .onBest = {}});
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
    EXPECT_THROW(Crack(Method::Shsd, cipher,
                       {.seconds = 5, .seed = 1, .progress = stop, .crib = {}, .enough = nullptr, .onBest = {}}),
                 Cancelled);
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
