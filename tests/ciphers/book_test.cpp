// The book cipher: its cells and table file, the set choice, and both routines,
// the routines also against the reference routines on random stores.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ciphers/book.h"
#include "core/failure.h"
#include "core/text.h"
#include "core/wide_lookups.h"

#include "support/lookups_support.h"
#include "support/reference.h"
#include "support/stores.h"

namespace zolvar {
namespace {

using testing::DefaultStore;

constexpr char kA[] = "\xE0";    // а, alphabet position 1
constexpr char kB[] = "\xE1";    // б, position 2
constexpr char kYa[] = "\xFF";   // я, position 33
constexpr char kBigYa = '\xDF';  // Я

std::size_t PositionOf(std::string_view c) { return Pos(c[0], kBaseAlphabet); }

// The set (1..3) whose code of position p equals code; 0 when none does.
int SetOf(const CipherTables& t, std::size_t p, std::string_view code) {
    if (t.Kn1Code[p - 1] == code) return 1;
    if (t.Kn2Code[p - 1] == code) return 2;
    if (t.Kn3Code[p - 1] == code) return 3;
    return 0;
}

// ---------------------------------------------------------------------------
// Cells, KnSet, the loads and the table file

TEST(KnCells, DefaultsAreDistinctThreeDigitCodes) {
    const KnCells cells = DefaultKnCells();
    std::set<std::string> seen;
    for (const auto& row : cells) {
        for (const auto& cell : row) {
            ASSERT_EQ(cell.size(), 3u) << cell;
            for (const char c : cell) EXPECT_TRUE(c >= '0' && c <= '9') << cell;
            seen.insert(cell);
        }
    }
    EXPECT_EQ(seen.size(), 309u);
}

TEST(KnCells, CellReadsBackAsExactlyThreeCharacters) {
    const struct {
        std::string_view cell, text;
    } cases[] = {
        {"", "   "},    {"7", "7  "},   {"12", "12 "},   {"_4_", " 4 "},       {"1_3", "1 3"},
        {"___", "   "}, {"123", "123"}, {"1234", "123"}, {"a\xE0;", "a\xE0;"}, {" 5", " 5 "},
    };
    for (const auto& c : cases) EXPECT_EQ(KnCellText(c.cell), c.text) << "cell '" << c.cell << "'";
}

TEST(KnCells, SetJoinsEveryCellAsThreeCharactersAndSlicesThem) {
    KnCells cells = DefaultKnCells();
    cells[0][0] = "";    // empty: three spaces
    cells[1][50] = "5";  // one place filled
    cells[2][102] = "_9_";
    cells[2][101] = "x\xE0";  // loaded text, stored as it stands
    CipherTables t;
    KnSet(t, cells);
    const std::string* codes[] = {&t.Kn1Codes, &t.Kn2Codes, &t.Kn3Codes};
    const std::array<std::string, 103>* slices[] = {&t.Kn1Code, &t.Kn2Code, &t.Kn3Code};
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(codes[k]->size(), 309u);
        for (std::size_t i = 1; i <= 103; ++i) {
            EXPECT_EQ((*slices[k])[i - 1], codes[k]->substr(3 * i - 3, 3));
            EXPECT_EQ((*slices[k])[i - 1], KnCellText(cells[k][i - 1]));
        }
    }
    EXPECT_EQ(t.Kn1Code[0], "   ");
    EXPECT_EQ(t.Kn2Code[50], "5  ");
    EXPECT_EQ(t.Kn3Code[102], " 9 ");
    EXPECT_EQ(t.Kn3Code[101], "x\xE0 ");
    EXPECT_TRUE(t.BaseAlphabet.empty()) << "KnSet leaves the alphabet to the triplet's Set";
}

TEST(KnCells, LoadCutsTheLineIntoThreeCharacterCells) {
    std::string longLine;
    for (int i = 0; i < 320; ++i) longLine += static_cast<char>('0' + i % 10);
    const struct {
        std::string line;
        std::vector<std::string> firstCells;  // the rest must be empty unless the line reaches them
    } cases[] = {
        {"", {}},
        {"1234567", {"123", "456", "7"}},
        {"12_4", {"12_", "4"}},
        {longLine, {"012", "345"}},
    };
    for (const auto& c : cases) {
        KnCells cells = DefaultKnCells();
        Kn1Load(c.line, cells);
        for (std::size_t i = 1; i <= 103; ++i) {
            const std::string expected = Copy(c.line, static_cast<long long>(3 * i - 2), 3);
            EXPECT_EQ(cells[0][i - 1], expected) << "line of " << c.line.size() << ", cell " << i;
        }
        for (std::size_t i = 0; i < c.firstCells.size(); ++i) EXPECT_EQ(cells[0][i], c.firstCells[i]);
        EXPECT_EQ(cells[1], DefaultKnCells()[1]) << "Kn1Load touches the top row only";
        EXPECT_EQ(cells[2], DefaultKnCells()[2]);
    }
    // Characters after the 309th are never used.
    KnCells cells;
    Kn1Load(longLine, cells);
    EXPECT_EQ(cells[0][102], longLine.substr(306, 3));
}

TEST(KnCells, EachLoadFillsItsOwnRow) {
    KnCells cells;
    Kn2Load("111222", cells);
    Kn3Load("333", cells);
    EXPECT_EQ(cells[0][0], "");
    EXPECT_EQ(cells[1][0], "111");
    EXPECT_EQ(cells[1][1], "222");
    EXPECT_EQ(cells[2][0], "333");
    EXPECT_EQ(cells[2][1], "");
}

TEST(KnFile, SaveThenLoadRestoresCellsAndStore) {
    KnCells cells = DefaultKnCells();
    cells[0][10] = "4";  // an unfilled place is saved as a space
    cells[1][20] = "_8";
    CipherTables saved;
    KnSet(saved, cells);
    const std::vector<std::string> lines = KnTableFile(saved);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], saved.Kn1Codes);
    EXPECT_EQ(lines[1], saved.Kn2Codes);
    EXPECT_EQ(lines[2], saved.Kn3Codes);
    for (const auto& line : lines) EXPECT_EQ(line.size(), 309u);
    EXPECT_EQ(lines[0].substr(30, 3), "4  ");
    EXPECT_EQ(lines[1].substr(60, 3), " 8 ");

    KnCells loaded;
    KnLoadFile(lines, loaded);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t i = 0; i < 103; ++i) EXPECT_EQ(KnCellText(loaded[k][i]), KnCellText(cells[k][i]));
    CipherTables restored;
    KnSet(restored, loaded);
    EXPECT_EQ(KnTableFile(restored), lines);
    EXPECT_EQ(restored.Kn2Code, saved.Kn2Code);
}

TEST(KnFile, MissingLinesEmptyTheirRowsAndExtraLinesAreIgnored) {
    const CipherTables defaults = DefaultStore();
    const std::vector<std::string> file = KnTableFile(defaults);

    KnCells twoLines = DefaultKnCells();
    KnLoadFile({file[0], file[1]}, twoLines);
    CipherTables t;
    KnSet(t, twoLines);
    EXPECT_EQ(t.Kn1Codes, defaults.Kn1Codes);
    EXPECT_EQ(t.Kn2Codes, defaults.Kn2Codes);
    EXPECT_EQ(t.Kn3Codes, std::string(309, ' '));
    for (const auto& code : t.Kn3Code) EXPECT_EQ(code, "   ");

    // A one-line table of another cipher loads too: its line cut into the top row.
    KnCells oneLine = DefaultKnCells();
    KnLoadFile({"abcdef"}, oneLine);
    KnSet(t, oneLine);
    EXPECT_EQ(t.Kn1Code[0], "abc");
    EXPECT_EQ(t.Kn1Code[1], "def");
    EXPECT_EQ(t.Kn1Code[2], "   ");
    EXPECT_EQ(t.Kn2Codes, std::string(309, ' '));

    KnCells fourLines;
    KnLoadFile({file[0], file[1], file[2], "junk"}, fourLines);
    KnSet(t, fourLines);
    EXPECT_EQ(KnTableFile(t), file);

    KnCells none = DefaultKnCells();
    KnLoadFile({}, none);
    KnSet(t, none);
    EXPECT_EQ(t.Kn1Codes, std::string(309, ' '));
}

TEST(KnFile, UnderscoreInAFileReadsAsSpace) {
    KnCells cells;
    KnLoadFile({"1_3_5_", "", ""}, cells);
    CipherTables t;
    KnSet(t, cells);
    EXPECT_EQ(t.Kn1Code[0], "1 3");
    EXPECT_EQ(t.Kn1Code[1], " 5 ");
}

// ---------------------------------------------------------------------------
// The set choice

TEST(KnGenerator, FixedStartGivesTheSameSetsInEveryRun) {
    // The sets the first sixteen characters of every run take. A change here breaks
    // the promise that a fresh start reproduces earlier ciphertexts.
    const int expected[] = {1, 3, 2, 1, 3, 2, 3, 2, 1, 3, 1, 1, 1, 2, 1, 1};
    CipherTables t = DefaultStore();
    ASSERT_EQ(t.KnRandom, CipherTables::kKnRandomStart);
    const std::string cipher = KodKn(t, std::string(16, kA[0]));
    ASSERT_EQ(cipher.size(), 48u);
    for (std::size_t n = 0; n < 16; ++n)
        EXPECT_EQ(SetOf(t, 1, cipher.substr(3 * n, 3)), expected[n]) << "character " << n + 1;
}

TEST(KnGenerator, FreshStartReproducesButOneRunVaries) {
    const std::string text = "\xD1\xE5\xEA\xF0\xE5\xF2 agent 007";
    CipherTables first = DefaultStore(), second = DefaultStore();
    const std::string a = KodKn(first, text);
    EXPECT_EQ(KodKn(second, text), a) << "two fresh stores draw alike";
    const std::string b = KodKn(first, text);
    EXPECT_NE(a, b) << "the same line twice in one run";
    EXPECT_EQ(DeKodKn(first, a), LowerCase(text));
    EXPECT_EQ(DeKodKn(first, b), LowerCase(text));
}

TEST(KnGenerator, DrawsRunOnAcrossLinesAndRoutines) {
    const std::string text = "abc def\tghi";
    CipherTables whole = DefaultStore();
    const std::string oneLine = KodKn(whole, text);

    CipherTables split = DefaultStore();
    std::string out;
    KnRoutine(split, Direction::Into)(text.substr(0, 4), out);
    out += KodKn(split, text.substr(4, 3));
    KnRoutine(split, Direction::Into)(text.substr(7), out);
    EXPECT_EQ(out, oneLine);
    EXPECT_EQ(split.KnRandom, whole.KnRandom);

    // Deciphering draws nothing.
    const std::uint32_t before = whole.KnRandom;
    DeKodKn(whole, oneLine);
    KnRoutine(whole, Direction::OutOf)(oneLine, out);
    EXPECT_EQ(whole.KnRandom, before);
}

TEST(KnGenerator, EverySetIsDrawnAboutAThird) {
    CipherTables t = DefaultStore();
    const std::string cipher = KodKn(t, std::string(3000, 'q'));
    int count[4] = {};
    for (std::size_t n = 0; n < 3000; ++n) ++count[SetOf(t, PositionOf("q"), cipher.substr(3 * n, 3))];
    EXPECT_EQ(count[0], 0);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(count[k], 1000, 100) << "set " << k;
}

// ---------------------------------------------------------------------------
// Enciphering and deciphering

TEST(KnCipher, EmptyLineBothWays) {
    CipherTables t = DefaultStore();
    EXPECT_EQ(KodKn(t, ""), "");
    EXPECT_EQ(t.KnRandom, CipherTables::kKnRandomStart);
    EXPECT_EQ(DeKodKn(t, ""), "");
}

TEST(KnCipher, CaseIsFoldedOnTheWayInAndNotRestored) {
    CipherTables t = DefaultStore();
    const std::string plain = std::string(1, kBigYa) + "Z";
    const std::string cipher = KodKn(t, plain);
    ASSERT_EQ(cipher.size(), 6u);
    for (const char c : cipher) EXPECT_TRUE(c >= '0' && c <= '9');
    EXPECT_NE(SetOf(t, PositionOf(kYa), cipher.substr(0, 3)), 0);
    EXPECT_NE(SetOf(t, PositionOf("z"), cipher.substr(3, 3)), 0);
    EXPECT_EQ(DeKodKn(t, cipher), std::string(kYa) + "z");
}

TEST(KnCipher, EdgeSpacesAreEncipheredAndTrimmedOnlyWhenDeciphered) {
    CipherTables t = DefaultStore();
    const std::string cipher = KodKn(t, "  ab  ");
    ASSERT_EQ(cipher.size(), 18u);
    EXPECT_NE(SetOf(t, 103, cipher.substr(0, 3)), 0) << "a leading space has a code";
    EXPECT_NE(SetOf(t, 103, cipher.substr(15, 3)), 0);
    EXPECT_EQ(DeKodKn(t, cipher), "ab");
}

TEST(KnCipher, CharacterOutsideTheAlphabetTakesTheFirstPositionsCode) {
    CipherTables t = DefaultStore();
    const std::string cipher = KodKn(t, "x\t\xA7y");  // tab and a section sign
    ASSERT_EQ(cipher.size(), 12u);
    EXPECT_NE(SetOf(t, 1, cipher.substr(3, 3)), 0);
    EXPECT_NE(SetOf(t, 1, cipher.substr(6, 3)), 0);
    EXPECT_EQ(DeKodKn(t, cipher), std::string("x") + kA + kA + "y");
}

TEST(KnCipher, LengthNotAMultipleOfThreeFails) {
    CipherTables t = DefaultStore();
    const std::string code = t.Kn1Code[1];  // б
    const struct {
        std::string line;
        std::optional<std::string> failure;
    } cases[] = {
        {code + code + code, std::nullopt},
        {code + code + code + "1", "'3.33333333333333' is not a valid integer value"},
        {"1", "'0.333333333333333' is not a valid integer value"},
        {code + "12", "'1.66666666666667' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        std::string out = "kept";
        try {
            KnRoutine(t, Direction::OutOf)(c.line, out);
            EXPECT_FALSE(c.failure) << c.line;
            EXPECT_EQ(out, std::string("kept") + kB + kB + kB);
        } catch (const Failure& f) {
            ASSERT_TRUE(c.failure) << c.line;
            EXPECT_EQ(f.text(), *c.failure);
            EXPECT_EQ(out, "kept") << "a failed line appends nothing";
        }
    }
}

// A store whose codes the test places by hand: every position carries "~~~" in every
// set unless the test gives it another code.
CipherTables HandStore() {
    KnCells cells;
    for (auto& row : cells) row.fill("~~~");
    CipherTables t;
    t.BaseAlphabet = std::string(kBaseAlphabet);
    KnSet(t, cells);
    return t;
}

void PlaceCode(CipherTables& t, int set, std::size_t position, const std::string& code) {
    auto& slices = set == 1 ? t.Kn1Code : set == 2 ? t.Kn2Code : t.Kn3Code;
    auto& codes = set == 1 ? t.Kn1Codes : set == 2 ? t.Kn2Codes : t.Kn3Codes;
    slices[position - 1] = code;
    codes.replace(3 * position - 3, 3, code);
}

TEST(KnCipher, SharedCodeDeciphersToTheLowestPosition) {
    CipherTables t = HandStore();
    PlaceCode(t, 3, 5, "777");
    PlaceCode(t, 1, 40, "777");
    PlaceCode(t, 2, 3, "555");
    PlaceCode(t, 1, 60, "555");
    PlaceCode(t, 3, 60, "555");
    EXPECT_EQ(DeKodKn(t, "777"), kBaseAlphabet.substr(4, 1));
    EXPECT_EQ(DeKodKn(t, "555777"), std::string(kBaseAlphabet.substr(2, 1)) + std::string(kBaseAlphabet.substr(4, 1)));
}

TEST(KnCipher, GroupsCompareExactlyWithoutFolding) {
    CipherTables t = HandStore();
    PlaceCode(t, 1, 1, "abc");
    PlaceCode(t, 2, 2, "ABC");
    PlaceCode(t, 3, 3, "\xC0\xC1\xC2");
    EXPECT_EQ(DeKodKn(t, "ABC"), kB);
    EXPECT_EQ(DeKodKn(t, "abc"), kA);
    EXPECT_EQ(DeKodKn(t, "\xC0\xC1\xC2"), "\xE2");
    EXPECT_EQ(DeKodKn(t, "aBc\xE0\xE1\xE2"), "") << "near misses match nothing";
}

TEST(KnCipher, GroupMatchingNoCodeAppendsNothing) {
    const CipherTables t = DefaultStore();
    const std::string a = t.Kn2Code[0], b = t.Kn3Code[1];
    const struct {
        std::string line, plain;
    } cases[] = {
        {"xyz", ""},
        {"xyz" + a, kA},
        {a + "xyz" + b, std::string(kA) + kB},
        {a + "xyz" + "xyz", kA},
        {"xyz" + b + "xyz", kB},
    };
    for (const auto& c : cases) EXPECT_EQ(DeKodKn(t, c.line), c.plain) << c.line;
}

TEST(KnCipher, CodesWithBlankPlacesSurviveAtTheEdgesOfALine) {
    // Cells filled only in some places, for а and б in every set, so whichever set is
    // drawn the ciphertext starts and ends with a space.
    KnCells cells = DefaultKnCells();
    for (auto& row : cells) row[0] = "_1";
    cells[0][1] = "2";
    cells[1][1] = "3_";
    cells[2][1] = "4__";
    CipherTables t;
    t.BaseAlphabet = std::string(kBaseAlphabet);
    KnSet(t, cells);
    const std::string plain = std::string(kA) + kB;
    const std::string cipher = KodKn(t, plain);
    ASSERT_EQ(cipher.size(), 6u);
    EXPECT_EQ(cipher.front(), ' ');
    EXPECT_EQ(cipher.back(), ' ');
    EXPECT_EQ(DeKodKn(t, cipher), plain);
}

TEST(KnCipher, RoutinesAppendAndTrimOnlyTheirOwnLine) {
    CipherTables t = DefaultStore();
    const LineRoutine into = KnRoutine(t, Direction::Into);
    const LineRoutine outOf = KnRoutine(t, Direction::OutOf);
    std::string out = " earlier \t";
    into(" a ", out);
    ASSERT_EQ(out.size(), 10u + 9u);
    const std::string cipher = out.substr(10);
    EXPECT_EQ(out.substr(0, 10), " earlier \t");

    out = " earlier \t";
    outOf(cipher, out);
    EXPECT_EQ(out, " earlier \ta");
}

TEST(KnCipher, RoutineKeepsTheTablesItWasBuiltWith) {
    CipherTables t = DefaultStore();
    const LineRoutine outOf = KnRoutine(t, Direction::OutOf);
    const std::string code = t.Kn1Code[1];
    KnCells cells;
    KnSet(t, cells);  // every code now three spaces
    std::string out;
    outOf(code, out);
    EXPECT_EQ(out, kB);
}

TEST(KnCipher, EmptyStoreNeitherCrashesNorInventsCharacters) {
    CipherTables t;  // before any Set: no alphabet, no codes
    EXPECT_EQ(KodKn(t, "abc\xFF"), "");
    EXPECT_EQ(t.KnRandom, [] {
        std::uint32_t s = CipherTables::kKnRandomStart;
        for (int i = 0; i < 4; ++i) KnDraw(s);
        return s;
    }()) << "every character takes a draw, even one with no code";
    EXPECT_EQ(DeKodKn(t, "123456"), "");

    // Codes but no alphabet yet: a matching group has no character to give.
    KnSet(t, DefaultKnCells());
    EXPECT_EQ(KodKn(t, "q").size(), 3u);
    EXPECT_EQ(DeKodKn(t, t.Kn1Code[0]), "");
}

// ---------------------------------------------------------------------------
// The table-driven routines against the reference, on random stores, with the
// wide loops and without

class KnAgainstReference : public testing::BothLookups {
protected:
    testing::Random r{20240305};
};

// Whether every character enciphers to a full three-character code: the usual case,
// which the cases must reach as well as the short and empty codes.
bool EveryCodeFull(const CipherTables& t) {
    for (int b = 0; b < 256; ++b) {
        const auto p = static_cast<long long>(Pos(LowerChar(static_cast<char>(b)), t.BaseAlphabet));
        for (const std::string* codes : {&t.Kn1Codes, &t.Kn2Codes, &t.Kn3Codes})
            if (Copy(*codes, 3 * p - 2, 3).size() != 3) return false;
    }
    return true;
}

TEST_P(KnAgainstReference, EncipheringMatchesAndAdvancesTheSameState) {
    int full = 0;
    for (int store = 0; store < 300; ++store) {
        CipherTables fast = testing::RandomKnStore(r);
        full += EveryCodeFull(fast);
        CipherTables plain = fast;
        const LineRoutine routine = KnRoutine(fast, Direction::Into);
        for (int n = 0; n < 20; ++n) {
            // Every fourth line longer than a wide block or two.
            std::string line = testing::RandomKnLine(r);
            if (n % 4 == 3)
                for (int k = 0; k < 6; ++k) line += testing::RandomKnLine(r);
            std::string out = "< ";
            routine(line, out);
            ASSERT_EQ(out, "< " + reference::KodKn(plain, line)) << "store " << store << " line " << n;
            ASSERT_EQ(fast.KnRandom, plain.KnRandom);
        }
        const std::string line = testing::RandomKnLine(r);
        ASSERT_EQ(KodKn(fast, line), reference::KodKn(plain, line));
    }
    EXPECT_GT(full, 20);
    EXPECT_LT(full, 280);
}

TEST_P(KnAgainstReference, DecipheringMatchesIncludingFailures) {
    int failures = 0, matched = 0;
    for (int store = 0; store < 300; ++store) {
        const CipherTables t = testing::RandomKnStore(r);
        CipherTables copy = t;
        const LineRoutine routine = KnRoutine(copy, Direction::OutOf);
        for (int n = 0; n < 20; ++n) {
            const std::string line = testing::RandomKnCipherLine(r, t);
            std::string expected, failure;
            try {
                expected = "< " + reference::DeKodKn(t, line);
            } catch (const Failure& f) {
                failure = f.text();
            }
            std::string out = "< ";
            try {
                routine(line, out);
                ASSERT_TRUE(failure.empty()) << "store " << store << " line " << n;
                ASSERT_EQ(out, expected) << "store " << store << " line " << n;
                matched += out.size() > 2;
            } catch (const Failure& f) {
                ASSERT_EQ(f.text(), failure) << "store " << store << " line " << n;
                ++failures;
            }
        }
        const std::string line = testing::RandomKnCipherLine(r, t);
        std::string expected;
        try {
            expected = reference::DeKodKn(t, line);
        } catch (const Failure&) {
            continue;
        }
        ASSERT_EQ(DeKodKn(t, line), expected);
    }
    // The cases must actually reach both paths.
    EXPECT_GT(failures, 100);
    EXPECT_GT(matched, 1000);
}

INSTANTIATE_TEST_SUITE_P(Lookups, KnAgainstReference, ::testing::Values(true, false), testing::LookupsName);

}  // namespace
}  // namespace zolvar
