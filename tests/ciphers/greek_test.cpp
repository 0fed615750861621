#include "ciphers/greek.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/base_alphabet.h"
#include "core/failure.h"
#include "core/text.h"

#include "support/cipher_support.h"

namespace zolvar {
namespace {

// The square as its description reads: search the rows in order per character,
// convert the two symbols of each pair. Only the first 11 characters of a row have
// a column symbol, so only they are searched. The fast routines must agree with
// this on every store and every line.
std::string ReadingKod(const CipherTables& t, std::string_view line) {
    std::string result;
    for (const char ch : line) {
        const char c = LowerChar(ch);
        for (int r = 1; r <= 10; ++r) {
            const auto col = Pos(c, Copy(t.GrekRows[static_cast<std::size_t>(r - 1)], 1, 11));
            if (col != 0) {
                result += kGrekSymbols[col - 1];
                result += kGrekSymbols[static_cast<std::size_t>(r - 1)];
                break;
            }
        }
    }
    return result;
}

int SymbolToInt(char s) {
    if (s < '0' || s > '9') throw NotAnInteger(std::string(1, s));
    return s - '0';
}

std::string ReadingDeKod(const CipherTables& t, std::string_view line) {
    const long long pairs = GroupCount(static_cast<long long>(line.size()), 2);
    std::string result;
    for (long long g = 1; g <= pairs; ++g) {
        const char first = UpperChar(line[static_cast<std::size_t>(2 * g - 2)]);
        const char second = UpperChar(line[static_cast<std::size_t>(2 * g - 1)]);
        const int row = second == 'A' ? 10 : SymbolToInt(second);
        const int column = first == 'A' ? 10 : first == 'B' ? 11 : SymbolToInt(first);
        if (row >= 1) result += Copy(t.GrekRows[static_cast<std::size_t>(row - 1)], column, 1);
    }
    return Trim(result);
}

CipherTables DefaultSquare() {
    CipherTables t;
    GrekSet(t, DefaultGrekCells());
    return t;
}

std::string Joined(const CipherTables& t) {
    std::string s;
    for (const auto& r : t.GrekRows) s += r;
    return s;
}

using testing::FailureText;

std::string At(std::size_t position) { return std::string(1, kBaseAlphabet[position - 1]); }

TEST(GrekDefaults, AlphabetRowByRowWithCapitalLetters) {
    const GrekCells cells = DefaultGrekCells();
    EXPECT_EQ(cells[0], "\xC0");   // А
    EXPECT_EQ(cells[6], "\xA8");   // Ё
    EXPECT_EQ(cells[33], "A");
    EXPECT_EQ(cells[58], "Z");
    EXPECT_EQ(cells[59], "0");
    EXPECT_EQ(cells[101], "\xB9");  // №
    EXPECT_EQ(cells[102], " ");
    const CipherTables t = DefaultSquare();
    EXPECT_EQ(Joined(t), kBaseAlphabet);
    for (int r = 0; r < 9; ++r) EXPECT_EQ(t.GrekRows[static_cast<std::size_t>(r)].size(), 11u);
    EXPECT_EQ(t.GrekRows[9].size(), 4u);
}

TEST(GrekCipher, CoordinatesOfTheDefaultSquare) {
    const CipherTables t = DefaultSquare();
    struct Case { std::size_t position; const char* pair; };
    for (const Case c : {Case{1, "11"}, Case{10, "A1"}, Case{11, "B1"}, Case{12, "12"}, Case{59, "46"},
                         Case{100, "1A"}, Case{103, "4A"}}) {
        EXPECT_EQ(KodGrek(t, At(c.position)), c.pair) << c.position;
        EXPECT_EQ(DeKodGrek(t, c.pair), Trim(At(c.position))) << c.position;
    }
    EXPECT_EQ(KodGrek(t, kBaseAlphabet).size(), 206u);
    EXPECT_EQ(DeKodGrek(t, KodGrek(t, kBaseAlphabet)), kBaseAlphabet.substr(0, 102));
}

TEST(GrekCipher, FoldsCaseBothWays) {
    const CipherTables t = DefaultSquare();
    EXPECT_EQ(KodGrek(t, "\xC6Q"), KodGrek(t, "\xE6q"));  // Жq
    EXPECT_EQ(DeKodGrek(t, KodGrek(t, "\xC6Q")), "\xE6q");
    EXPECT_EQ(DeKodGrek(t, "a1"), DeKodGrek(t, "A1"));
    EXPECT_EQ(DeKodGrek(t, "b1"), DeKodGrek(t, "B1"));
}

TEST(GrekCipher, CharacterInNoRowIsLeftOut) {
    const CipherTables t = DefaultSquare();
    EXPECT_EQ(KodGrek(t, "a\tb"), "14" "24");  // a is position 34, b 35
    EXPECT_EQ(KodGrek(t, "\xAB\x97"), "");
    EXPECT_EQ(KodGrek(t, ""), "");
    EXPECT_EQ(DeKodGrek(t, ""), "");
}

TEST(GrekCipher, BadLinesFailNamingTheFoldedSymbolRowFirst) {
    const CipherTables t = DefaultSquare();
    struct Case { const char* line; const char* named; };
    for (const Case c : {
             Case{"11111", "2.5"},
             Case{"1\xC0", "\xC0"},     // Cyrillic capital А as the row
             Case{"\xE0" "1", "\xC0"},  // Cyrillic small а folds to the capital
             Case{"1B", "B"},           // B names columns only
             Case{"xy", "Y"},           // both wrong: the row symbol is named
             Case{" 1", " "},
             Case{"1-", "-"},
             Case{"11C1", "C"},         // a later pair fails the whole line
             Case{"X0", "X"},           // row 0 converts, its column still must
         }) {
        EXPECT_EQ(FailureText([&] { DeKodGrek(t, c.line); }),
                  std::string("'") + c.named + "' is not a valid integer value")
            << c.line;
    }
}

TEST(GrekCipher, FailedLineAddsNothingToWhatTheLoopHolds) {
    const CipherTables t = DefaultSquare();
    const LineRoutine de = GrekRoutine(t, Direction::OutOf);
    std::string out = "earlier ";
    EXPECT_THROW(de("1121Z1", out), Failure);
    EXPECT_EQ(out, "earlier ");
    EXPECT_THROW(de("4A1142A", out), Failure);  // odd: fails before anything
    EXPECT_EQ(out, "earlier ");
}

TEST(GrekCipher, PairsOutsideTheSquareAppendNothing) {
    const CipherTables t = DefaultSquare();
    EXPECT_EQ(DeKodGrek(t, "01"), At(1));  // column 0 counts as column 1
    EXPECT_EQ(DeKodGrek(t, "10"), "");     // there is no row 0
    EXPECT_EQ(DeKodGrek(t, "1021"), At(2));
    EXPECT_EQ(DeKodGrek(t, "5A"), "");     // row 10 has four characters
    EXPECT_EQ(DeKodGrek(t, "BA"), "");
    EXPECT_EQ(DeKodGrek(t, "115A21"), At(1) + At(2));
}

TEST(GrekSetTest, EmptyCellMovesTheRestOfItsRowLeft) {
    GrekCells cells = DefaultGrekCells();
    cells[4] = "";
    CipherTables t;
    GrekSet(t, cells);
    EXPECT_EQ(t.GrekRows[0].size(), 10u);
    EXPECT_EQ(KodGrek(t, At(6)), "51");
    EXPECT_EQ(KodGrek(t, At(11)), "A1");
    EXPECT_EQ(KodGrek(t, At(5)), "");
    EXPECT_EQ(DeKodGrek(t, "B1"), "");
    EXPECT_EQ(KodGrek(t, At(12)), "12");  // other rows unchanged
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
    for (std::size_t k = 0; k < 103; ++k) EXPECT_EQ(cells[k], At(k + 1));
}

TEST(GrekTableFileTest, FullSquareIsWrittenAsItsRowsAndComesBackExactly) {
    GrekCells cells = DefaultGrekCells();
    cells[80] = "\xDF";
    const CipherTables saved = [&] { CipherTables t; GrekSet(t, cells); return t; }();
    const auto lines = GrekTableFile(saved);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Joined(saved));
    EXPECT_EQ(GrekTableFile(DefaultSquare())[0], kBaseAlphabet);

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
    cells[4] = "";                                     // row 1
    for (std::size_t k = 22; k < 33; ++k) cells[k] = "";  // all of row 3
    cells[60] = "";                                    // row 6
    cells[101] = "";                                   // row 10, the last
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

// Stores of every shape: short, empty, over-long and repeated rows, any bytes.
class GrekAgainstReading : public ::testing::Test {
protected:
    std::mt19937 rng{19970411};
    int Below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    char Byte() {
        static const std::string pool = "abAB01 \t\xC0\xE0\xB8\xA8\xFF";
        return Below(3) == 0 ? static_cast<char>(Below(256)) : pool[static_cast<std::size_t>(Below(static_cast<int>(pool.size())))];
    }
    CipherTables RandomStore() {
        CipherTables t;
        if (Below(3) == 0) {
            GrekCells cells = DefaultGrekCells();
            for (auto& c : cells)
                if (Below(6) == 0) c = Below(2) ? std::string() : std::string(1, Byte());
            GrekSet(t, cells);
        } else {
            for (auto& row : t.GrekRows) {
                row.resize(static_cast<std::size_t>(Below(15)));
                for (char& c : row) c = Byte();
            }
        }
        return t;
    }
    std::string PlainLine() {
        std::string s(static_cast<std::size_t>(Below(30)), ' ');
        for (char& c : s) c = Byte();
        return s;
    }
    std::string CipherLine() {
        static const std::string symbols = "0123456789ABab";
        std::string s(static_cast<std::size_t>(Below(24)), ' ');
        for (char& c : s)
            c = Below(40) == 0 ? Byte() : symbols[static_cast<std::size_t>(Below(static_cast<int>(symbols.size())))];
        return s;
    }
};

TEST_F(GrekAgainstReading, EncipherAgreesOnRandomStoresAndLines) {
    for (int i = 0; i < 400; ++i) {
        const CipherTables t = RandomStore();
        const LineRoutine kod = GrekRoutine(t, Direction::Into);
        for (int j = 0; j < 20; ++j) {
            const std::string line = PlainLine();
            std::string out;
            kod(line, out);
            ASSERT_EQ(out, ReadingKod(t, line));
        }
    }
}

TEST_F(GrekAgainstReading, DecipherAgreesOnRandomStoresAndLines) {
    int failures = 0;
    for (int i = 0; i < 400; ++i) {
        const CipherTables t = RandomStore();
        const LineRoutine dekod = GrekRoutine(t, Direction::OutOf);
        for (int j = 0; j < 20; ++j) {
            const std::string line = CipherLine();
            const std::string expected = FailureText([&] { (void)ReadingDeKod(t, line); });
            std::string out;
            if (expected == "(no failure)") {
                dekod(line, out);
                ASSERT_EQ(out, ReadingDeKod(t, line)) << line;
            } else {
                ++failures;
                ASSERT_EQ(FailureText([&] { dekod(line, out); }), expected) << line;
            }
        }
    }
    EXPECT_GT(failures, 0);
    EXPECT_LT(failures, 8000);
}

TEST_F(GrekAgainstReading, EveryPairOfBytesAgrees) {
    for (const CipherTables& t : {DefaultSquare(), RandomStore(), RandomStore()}) {
        const LineRoutine dekod = GrekRoutine(t, Direction::OutOf);
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                const std::string line{static_cast<char>(a), static_cast<char>(b)};
                const std::string expected = FailureText([&] { (void)ReadingDeKod(t, line); });
                std::string out;
                if (expected == "(no failure)") {
                    dekod(line, out);
                    ASSERT_EQ(out, ReadingDeKod(t, line)) << a << ' ' << b;
                } else {
                    ASSERT_EQ(FailureText([&] { dekod(line, out); }), expected) << a << ' ' << b;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zolvar
