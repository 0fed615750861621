// The shift cipher: default table, turning, loading, table file and the routines,
// the routines also against the reference routines on random stores.
#include <gtest/gtest.h>

#include "ciphers/shift.h"
#include "core/base_alphabet.h"
#include "core/text.h"
#include "core/wide_lookups.h"

#include "support/cipher_support.h"
#include "support/lookups_support.h"
#include "support/reference.h"
#include "support/stores.h"

namespace zolvar {
namespace {

using testing::DefaultStore;
using testing::E;
using testing::UpperCase;

// The default table's substitute of entry p.
int DefaultTarget(int p) {
    if (p == 88) return 90;
    if (p == 89) return 89;
    return p % 103 + 1;
}

TEST(SdvigDefault, CellsFollowTheRule) {
    const SdvigCells cells = DefaultSdvigCells();
    for (int i = 1; i <= 103; ++i)
        EXPECT_EQ(cells[static_cast<std::size_t>(i - 1)], E(DefaultTarget(i))) << "cell " << i;
}

TEST(SdvigDefault, EveryEntryEnciphersToItsSubstituteAndBack) {
    const CipherTables t = DefaultStore();
    std::string expected;
    for (int p = 1; p <= 103; ++p) {
        EXPECT_EQ(KodSdvig(t, E(p)), E(DefaultTarget(p))) << "entry " << p;
        expected += E(DefaultTarget(p));
    }
    const std::string whole(kBaseAlphabet);
    EXPECT_EQ(KodSdvig(t, whole), expected);
    EXPECT_EQ(KodSdvig(t, UpperCase(whole)), expected);
    // The plain space at the end of the alphabet comes back and is trimmed away.
    EXPECT_EQ(DeKodSdvig(t, expected), whole.substr(0, 102));
    EXPECT_EQ(DeKodSdvig(t, UpperCase(expected)), whole.substr(0, 102));
}

TEST(SdvigCipher, EmptyLineStaysEmpty) {
    const CipherTables t = DefaultStore();
    EXPECT_EQ(KodSdvig(t, ""), "");
    EXPECT_EQ(DeKodSdvig(t, ""), "");
}

TEST(SdvigCipher, CharactersOutsideTheAlphabetsTakeTheFirstEntry) {
    const CipherTables t = DefaultStore();
    // Tab, section sign, per mille sign, and the capital of a letter that is not in
    // the alphabet.
    for (const char* c : {"\t", "\xA7", "\x89", "\x80"}) {
        EXPECT_EQ(KodSdvig(t, std::string("x") + c + "y"), "y" + std::string(1, t.SdvigAlphabet[0]) + "z") << c;
        EXPECT_EQ(DeKodSdvig(t, std::string("y") + c + "z"), "x" + E(1) + "y") << c;
    }
}

TEST(SdvigCipher, EnciphersWithoutLosingEdgeSubstitutes) {
    const CipherTables t = DefaultStore();
    // The numero sign's substitute is the space: at the edges it must survive.
    const std::string plain =
        "\xB9"
        "ab"
        "\xB9";
    const std::string cipher = KodSdvig(t, plain);
    EXPECT_EQ(cipher, " bc ");
    EXPECT_EQ(DeKodSdvig(t, cipher), plain);
    // Plain edge spaces come back as spaces, and the deciphered line is trimmed.
    EXPECT_EQ(KodSdvig(t, " ab "), E(1) + "bc" + E(1));
    EXPECT_EQ(DeKodSdvig(t, KodSdvig(t, " ab ")), "ab");
}

TEST(SdvigCells, RepeatedSubstituteDeciphersToTheLowerCell) {
    CipherTables t = DefaultStore();
    SdvigCells cells = DefaultSdvigCells();
    cells[9] = cells[4];  // cell 10 repeats cell 5
    SdvigSet(t, cells);
    EXPECT_EQ(KodSdvig(t, E(5)), KodSdvig(t, E(10)));
    EXPECT_EQ(DeKodSdvig(t, cells[4]), E(5));
}

TEST(SdvigCells, SetFoldsCellsToLowerCase) {
    CipherTables t = DefaultStore();
    SdvigCells cells = DefaultSdvigCells();
    cells[0] = "\xC6";  // Ж
    cells[1] = "Q";
    SdvigSet(t, cells);
    EXPECT_EQ(t.SdvigAlphabet.substr(0, 2), "\xE6q");
    EXPECT_EQ(KodSdvig(t, E(1) + E(2)), "\xE6q");
}

TEST(SdvigCells, EmptyCellMovesLaterSubstitutesForward) {
    CipherTables t = DefaultStore();
    SdvigCells cells = DefaultSdvigCells();
    cells[9] = "";  // cell 10
    SdvigSet(t, cells);
    ASSERT_EQ(t.SdvigAlphabet.size(), 102u);
    EXPECT_EQ(KodSdvig(t, E(9)), E(10));
    EXPECT_EQ(KodSdvig(t, E(10)), E(12));
    EXPECT_EQ(KodSdvig(t, E(11)), E(13));
    EXPECT_EQ(KodSdvig(t, "a" + E(103) + "b"), "cd");  // the last entry has no substitute
}

TEST(SdvigCells, EmptyAlphabetEnciphersToNothing) {
    CipherTables t = DefaultStore();
    SdvigCells cells;
    SdvigSet(t, cells);
    EXPECT_EQ(t.SdvigAlphabet, "");
    EXPECT_EQ(KodSdvig(t, "abc"), "");
    EXPECT_EQ(DeKodSdvig(t, "abc"), E(1) + E(1) + E(1));
}

TEST(SdvigTurn, LeftAndRightUndoEachOther) {
    CipherTables t = DefaultStore();
    SdvigCells cells = DefaultSdvigCells();
    const std::string applied = t.SdvigAlphabet;
    SdvigLeft(t, cells);
    EXPECT_EQ(t.SdvigAlphabet, applied.substr(1) + applied[0]);
    EXPECT_EQ(t.SdvigBuffer, t.SdvigAlphabet);
    SdvigRight(t, cells);
    EXPECT_EQ(t.SdvigAlphabet, applied);
    EXPECT_EQ(cells, DefaultSdvigCells());
    for (int i = 0; i < 103; ++i) SdvigLeft(t, cells);
    EXPECT_EQ(t.SdvigAlphabet, applied);
    EXPECT_EQ(cells, DefaultSdvigCells());
}

TEST(SdvigTurn, RightTurnOfTheDefaultLeavesOnlyTwoEntriesExchanged) {
    CipherTables t = DefaultStore();
    SdvigCells cells = DefaultSdvigCells();
    SdvigRight(t, cells);
    std::string expected(kBaseAlphabet);
    std::swap(expected[88], expected[89]);  // entries 89 and 90
    EXPECT_EQ(t.SdvigAlphabet, expected);
}

TEST(SdvigTurn, StartsFromTheAppliedTableAndDropsPendingEdits) {
    CipherTables t = DefaultStore();
    SdvigCells cells = DefaultSdvigCells();
    cells[0] = "Z";
    cells[5] = "";
    SdvigLeft(t, cells);
    EXPECT_EQ(cells[0], E(3));
    EXPECT_EQ(cells[5], E(8));
    EXPECT_EQ(t.SdvigAlphabet.size(), 103u);
}

TEST(SdvigTurn, ShortAlphabetFillsOnlyItsOwnCells) {
    CipherTables t;
    t.SdvigAlphabet = "abcde";
    SdvigCells cells = DefaultSdvigCells();
    SdvigLeft(t, cells);
    EXPECT_EQ(t.SdvigAlphabet, "bcdea");
    EXPECT_EQ(cells[0], "b");
    EXPECT_EQ(cells[4], "a");
    for (std::size_t i = 5; i < cells.size(); ++i) EXPECT_EQ(cells[i], "") << i;
    SdvigRight(t, cells);
    SdvigRight(t, cells);
    EXPECT_EQ(t.SdvigAlphabet, "eabcd");

    t.SdvigAlphabet = "";
    SdvigLeft(t, cells);
    EXPECT_EQ(cells, SdvigCells{});
    EXPECT_EQ(t.SdvigAlphabet, "");
    SdvigRight(t, cells);
    EXPECT_EQ(t.SdvigAlphabet, "");
}

TEST(SdvigLoadCells, SpreadsOneCharacterPerCell) {
    SdvigCells cells = DefaultSdvigCells();
    SdvigLoad("aBc", cells);
    EXPECT_EQ(cells[0], "a");
    EXPECT_EQ(cells[1], "B");  // loaded as it stands; the Set folds it
    EXPECT_EQ(cells[2], "c");
    for (std::size_t i = 3; i < cells.size(); ++i) EXPECT_EQ(cells[i], "") << i;

    const std::string longLine = std::string(kBaseAlphabet) + "XYZ";
    SdvigLoad(longLine, cells);
    for (int i = 1; i <= 103; ++i) EXPECT_EQ(cells[static_cast<std::size_t>(i - 1)], E(i)) << i;
}

TEST(SdvigTableFile, SaveAndLoadGiveBackTheAppliedTable) {
    CipherTables t = DefaultStore();
    SdvigCells cells = DefaultSdvigCells();
    cells[9] = "";       // one empty cell: the saved line has 102 characters
    cells[20] = "\xC6";  // upper case is saved folded
    SdvigSet(t, cells);
    const auto file = SdvigTableFile(t);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0], t.SdvigAlphabet);
    EXPECT_EQ(file[0].size(), 102u);

    CipherTables loaded = DefaultStore();
    SdvigCells loadedCells = DefaultSdvigCells();
    SdvigLoadFile({file[0], "ignored second line"}, loadedCells);
    SdvigSet(loaded, loadedCells);
    EXPECT_EQ(loaded.SdvigAlphabet, t.SdvigAlphabet);
    EXPECT_EQ(loadedCells[9], E(12));  // later substitutes moved one cell to the left
    EXPECT_EQ(loadedCells[102], "");
}

TEST(SdvigTableFile, MissingLineEmptiesEveryCell) {
    SdvigCells cells = DefaultSdvigCells();
    SdvigLoadFile({}, cells);
    EXPECT_EQ(cells, SdvigCells{});
    cells = DefaultSdvigCells();
    SdvigLoadFile({""}, cells);
    EXPECT_EQ(cells, SdvigCells{});
}

// The byte maps must give what the reference gives for any store: short, empty,
// over-long and repeated alphabets, any byte values; both on the 64-byte lookups
// (where the processor has them) and on the portable loop, and for lines shorter
// and longer than a 64-byte block.
class SdvigRoutineTest : public testing::BothLookups {};

TEST_P(SdvigRoutineTest, MatchesTheReferenceOnRandomStores) {
    testing::Random r(20240307);
    for (int store = 0; store < 300; ++store) {
        const CipherTables t = testing::RandomSdvigStore(r);
        const LineRoutine into = SdvigRoutine(t, Direction::Into);
        const LineRoutine outOf = SdvigRoutine(t, Direction::OutOf);
        for (int n = 0; n < 20; ++n) {
            const std::string line = testing::RandomSdvigLine(r);
            const std::string kod = reference::KodSdvig(t, line), dekod = reference::DeKodSdvig(t, line);
            ASSERT_EQ(KodSdvig(t, line), kod) << "store " << store;
            ASSERT_EQ(DeKodSdvig(t, line), dekod) << "store " << store;
            // Appended after earlier text, which stays as it was, blanks and all.
            std::string out = "prev \t";
            into(line, out);
            ASSERT_EQ(out, "prev \t" + kod);
            out = "prev \t";
            outOf(line, out);
            ASSERT_EQ(out, "prev \t" + dekod);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sdvig, SdvigRoutineTest, ::testing::Values(true, false), testing::LookupsName);

}  // namespace
}  // namespace zolvar
