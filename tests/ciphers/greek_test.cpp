// The Greek square: default square, Set, Load, the table file and the routines,
// the routines also against the reference routines on random stores.
#include "ciphers/greek.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/base_alphabet.h"
#include "core/failure.h"
#include "core/text.h"

#include "support/cipher_support.h"
#include "support/reference.h"
#include "support/stores.h"
#include "support/texts.h"

namespace zolvar {
namespace {

using testing::DefaultStore;
using testing::E;
using testing::FailureText;

TEST(GrekDefaults, AlphabetRowByRowWithCapitalLetters) {
    const GrekCells cells = DefaultGrekCells();
    EXPECT_EQ(cells[0], "\xC0");  // А
    EXPECT_EQ(cells[6], "\xA8");  // Ё
    EXPECT_EQ(cells[33], "A");
    EXPECT_EQ(cells[58], "Z");
    EXPECT_EQ(cells[59], "0");
    EXPECT_EQ(cells[101], "\xB9");  // №
    EXPECT_EQ(cells[102], " ");
    const CipherTables t = DefaultStore();
    EXPECT_EQ(testing::Joined(t.GrekRows), kBaseAlphabet);
    for (int r = 0; r < 9; ++r) EXPECT_EQ(t.GrekRows[static_cast<std::size_t>(r)].size(), 11u);
    EXPECT_EQ(t.GrekRows[9].size(), 4u);
}

TEST(GrekCipher, CoordinatesOfTheDefaultSquare) {
    const CipherTables t = DefaultStore();
    struct Case {
        int position;
        const char* pair;
    };
    for (const Case c : {Case{1, "11"}, Case{10, "A1"}, Case{11, "B1"}, Case{12, "12"}, Case{59, "46"}, Case{100, "1A"},
                         Case{103, "4A"}}) {
        EXPECT_EQ(KodGrek(t, E(c.position)), c.pair) << c.position;
        EXPECT_EQ(DeKodGrek(t, c.pair), Trim(E(c.position))) << c.position;
    }
    EXPECT_EQ(KodGrek(t, kBaseAlphabet).size(), 206u);
    EXPECT_EQ(DeKodGrek(t, KodGrek(t, kBaseAlphabet)), kBaseAlphabet.substr(0, 102));
}

TEST(GrekCipher, FoldsCaseBothWays) {
    const CipherTables t = DefaultStore();
    EXPECT_EQ(KodGrek(t, "\xC6Q"), KodGrek(t, "\xE6q"));  // Жq
    EXPECT_EQ(DeKodGrek(t, KodGrek(t, "\xC6Q")), "\xE6q");
    EXPECT_EQ(DeKodGrek(t, "a1"), DeKodGrek(t, "A1"));
    EXPECT_EQ(DeKodGrek(t, "b1"), DeKodGrek(t, "B1"));
}

TEST(GrekCipher, CharacterInNoRowIsLeftOut) {
    const CipherTables t = DefaultStore();
    EXPECT_EQ(KodGrek(t, "a\tb"),
              "14"
              "24");                        // a is position 34, b 35
    EXPECT_EQ(KodGrek(t, "\xA7\xA9"), "");  // section and copyright signs
    EXPECT_EQ(KodGrek(t, ""), "");
    EXPECT_EQ(DeKodGrek(t, ""), "");
}

TEST(GrekCipher, BadLinesFailNamingTheFoldedSymbolRowFirst) {
    const CipherTables t = DefaultStore();
    struct Case {
        const char* line;
        const char* named;
    };
    for (const Case c : {
             Case{"11111", "2.5"}, Case{"1\xC0", "\xC0"},  // Cyrillic capital А as the row
             Case{"\xE0"
                  "1",
                  "\xC0"},                                         // Cyrillic small а folds to the capital
             Case{"1B", "B"},                                      // B names columns only
             Case{"xy", "Y"},                                      // both wrong: the row symbol is named
             Case{" 1", " "}, Case{"1-", "-"}, Case{"11C1", "C"},  // a later pair fails the whole line
             Case{"X0", "X"},                                      // row 0 converts, its column still must
         }) {
        EXPECT_EQ(FailureText([&] { DeKodGrek(t, c.line); }),
                  std::string("'") + c.named + "' is not a valid integer value")
            << c.line;
    }
}

TEST(GrekCipher, FailedLineAddsNothingToWhatTheLoopHolds) {
    const CipherTables t = DefaultStore();
    const LineRoutine de = GrekRoutine(t, Direction::OutOf);
    std::string out = "earlier ";
    EXPECT_THROW(de("1121Z1", out), Failure);
    EXPECT_EQ(out, "earlier ");
    EXPECT_THROW(de("4A1142A", out), Failure);  // odd: fails before anything
    EXPECT_EQ(out, "earlier ");
}

TEST(GrekCipher, PairsOutsideTheSquareAppendNothing) {
    const CipherTables t = DefaultStore();
    EXPECT_EQ(DeKodGrek(t, "01"), E(1));  // column 0 counts as column 1
    EXPECT_EQ(DeKodGrek(t, "10"), "");    // there is no row 0
    EXPECT_EQ(DeKodGrek(t, "1021"), E(2));
    EXPECT_EQ(DeKodGrek(t, "5A"), "");  // row 10 has four characters
    EXPECT_EQ(DeKodGrek(t, "BA"), "");
    EXPECT_EQ(DeKodGrek(t, "115A21"), E(1) + E(2));
}

TEST(GrekSetTest, EmptyCellMovesTheRestOfItsRowLeft) {
    GrekCells cells = DefaultGrekCells();
    cells[4] = "";
    CipherTables t;
    GrekSet(t, cells);
    EXPECT_EQ(t.GrekRows[0].size(), 10u);
    EXPECT_EQ(KodGrek(t, E(6)), "51");
    EXPECT_EQ(KodGrek(t, E(11)), "A1");
    EXPECT_EQ(KodGrek(t, E(5)), "");
    EXPECT_EQ(DeKodGrek(t, "B1"), "");
    EXPECT_EQ(KodGrek(t, E(12)), "12");  // other rows unchanged
}

TEST(GrekSetTest, RepeatedCharacterTakesItsFirstPlace) {
    GrekCells cells = DefaultGrekCells();
    cells[30] = "Q";  // row 3, column 9 also holds q (position 50: row 5, column 6)
    CipherTables t;
    GrekSet(t, cells);
    EXPECT_EQ(KodGrek(t, "q"), "93");
    EXPECT_EQ(DeKodGrek(t, "93"), "q");
    EXPECT_EQ(DeKodGrek(t, "65"), "q");
}

TEST(GrekSetTest, OnlyTheLetterCellsAreFolded) {
    GrekCells cells = DefaultGrekCells();
    cells[69] = "\xDF";  // Я typed into cell 70, a symbol's cell
    cells[0] = "\xDF";   // and into cell 1, a letter's cell
    CipherTables t;
    GrekSet(t, cells);
    EXPECT_EQ(t.GrekRows[0][0], '\xFF');
    EXPECT_EQ(t.GrekRows[6][3], '\xDF');
    // The encipher folds its input, so it finds я in cell 1, never Я in cell 70.
    EXPECT_EQ(KodGrek(t, "\xDF"), "11");
    EXPECT_EQ(DeKodGrek(t, "47"), "\xDF");
    // With no small letter anywhere, the capital cannot be enciphered at all.
    cells[0] = "1";
    cells[32] = "";  // я's own place
    GrekSet(t, cells);
    EXPECT_EQ(KodGrek(t, "\xDF\xFF"), "");
}

TEST(GrekLoadTest, OneCharacterPerCell) {
    GrekCells cells = DefaultGrekCells();
    GrekLoad("xyz", cells);
    EXPECT_EQ(cells[0], "x");
    EXPECT_EQ(cells[2], "z");
    EXPECT_EQ(cells[3], "");
    EXPECT_EQ(cells[102], "");
    GrekLoad(std::string(kBaseAlphabet) + "SURPLUS", cells);
    for (int k = 1; k <= 103; ++k) EXPECT_EQ(cells[static_cast<std::size_t>(k - 1)], E(k));
}

TEST(GrekTableFileTest, FullSquareIsWrittenAsItsRowsAndComesBackExactly) {
    GrekCells cells = DefaultGrekCells();
    cells[80] = "\xDF";
    const CipherTables saved = [&] {
        CipherTables t;
        GrekSet(t, cells);
        return t;
    }();
    const auto lines = GrekTableFile(saved);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], testing::Joined(saved.GrekRows));
    EXPECT_EQ(GrekTableFile(DefaultStore())[0], kBaseAlphabet);

    GrekCells loadedCells;
    GrekLoadFile(lines, loadedCells);
    CipherTables loaded;
    GrekSet(loaded, loadedCells);
    EXPECT_EQ(loaded.GrekRows, saved.GrekRows);
}

// A square with empty cells must still decipher, after its file is loaded, every
// ciphertext that it made, and encipher every character as before.
TEST(GrekTableFileTest, SquareWithEmptyCellsKeepsItsCoordinatesThroughItsFile) {
    GrekCells cells = DefaultGrekCells();
    cells[4] = "";                                        // row 1
    for (std::size_t k = 22; k < 33; ++k) cells[k] = "";  // all of row 3
    cells[60] = "";                                       // row 6
    cells[101] = "";                                      // row 10, the last
    CipherTables saved;
    GrekSet(saved, cells);
    const auto lines = GrekTableFile(saved);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 102u);  // every row padded but the last

    GrekCells loadedCells;
    GrekLoadFile(lines, loadedCells);
    CipherTables loaded;
    GrekSet(loaded, loadedCells);
    std::string every;
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    const std::string cipher = KodGrek(saved, every);
    EXPECT_EQ(KodGrek(loaded, every), cipher);
    EXPECT_EQ(DeKodGrek(loaded, cipher), DeKodGrek(saved, cipher));
    // And a second trip changes nothing more.
    EXPECT_EQ(GrekTableFile(loaded), lines);
}

TEST(GrekTableFileTest, EmptyOrMissingLineEmptiesTheSquare) {
    const CipherTables empty;
    EXPECT_EQ(GrekTableFile(empty), std::vector<std::string>{""});
    GrekCells cells = DefaultGrekCells();
    GrekLoadFile({}, cells);
    for (const auto& c : cells) EXPECT_EQ(c, "");
    CipherTables t;
    GrekSet(t, cells);
    EXPECT_EQ(KodGrek(t, "anything"), "");
    EXPECT_EQ(DeKodGrek(t, "1122A3"), "");
    GrekLoadFile({"ab", "cd"}, cells);  // only the first line counts
    EXPECT_EQ(cells[1], "b");
    EXPECT_EQ(cells[2], "");
}

// The table-driven routines against the reference on random stores: short, empty,
// over-long and repeated rows, any bytes.
class GrekAgainstReference : public ::testing::Test {
protected:
    testing::Random r{19970411};
};

TEST_F(GrekAgainstReference, EncipherAgreesOnRandomStoresAndLines) {
    for (int i = 0; i < 400; ++i) {
        const CipherTables t = testing::RandomGrekStore(r);
        const LineRoutine kod = GrekRoutine(t, Direction::Into);
        for (int j = 0; j < 20; ++j) {
            const std::string line = testing::RandomGrekLine(r);
            std::string out;
            kod(line, out);
            ASSERT_EQ(out, reference::KodGrek(t, line));
        }
    }
}

TEST_F(GrekAgainstReference, DecipherAgreesOnRandomStoresAndLines) {
    int failures = 0;
    for (int i = 0; i < 400; ++i) {
        const CipherTables t = testing::RandomGrekStore(r);
        const LineRoutine dekod = GrekRoutine(t, Direction::OutOf);
        for (int j = 0; j < 20; ++j) {
            const std::string line = testing::RandomGrekCipherLine(r);
            const std::string expected = FailureText([&] { (void)reference::DeKodGrek(t, line); });
            std::string out;
            if (expected == "(no failure)") {
                dekod(line, out);
                ASSERT_EQ(out, reference::DeKodGrek(t, line)) << line;
            } else {
                ++failures;
                ASSERT_EQ(FailureText([&] { dekod(line, out); }), expected) << line;
            }
        }
    }
    EXPECT_GT(failures, 0);
    EXPECT_LT(failures, 8000);
}

TEST_F(GrekAgainstReference, EveryPairOfBytesAgrees) {
    for (const CipherTables& t : {DefaultStore(), testing::RandomGrekStore(r), testing::RandomGrekStore(r)}) {
        const LineRoutine dekod = GrekRoutine(t, Direction::OutOf);
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                const std::string line{static_cast<char>(a), static_cast<char>(b)};
                const std::string expected = FailureText([&] { (void)reference::DeKodGrek(t, line); });
                std::string out;
                if (expected == "(no failure)") {
                    dekod(line, out);
                    ASSERT_EQ(out, reference::DeKodGrek(t, line)) << a << ' ' << b;
                } else {
                    ASSERT_EQ(FailureText([&] { dekod(line, out); }), expected) << a << ' ' << b;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zolvar
