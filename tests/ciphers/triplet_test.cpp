// The triplet cipher: default codes, Set, Load, the table file and the routines,
// the routines also against the reference routines on random stores.
#include "ciphers/triplet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/base_alphabet.h"
#include "core/failure.h"
#include "core/text.h"

#include "support/cipher_support.h"
#include "support/reference.h"
#include "support/stores.h"

namespace zolvar {
namespace {

using testing::DefaultStore;
using testing::FailureText;

std::string CodeOf(const CipherTables& t, char c) {
    const auto p = Pos(c, kBaseAlphabet);
    return t.TripletCode[p - 1];
}

const char kRuA[] = "\xE0";   // а, position 1
const char kRuB[] = "\xE1";   // б
const char kRuYa[] = "\xFF";  // я

TEST(TripletDefaults, AreDistinctCodesOfThreeCapitalLatinLetters) {
    const TripletCells cells = DefaultTripletCells();
    std::set<std::string> seen;
    for (const auto& code : cells) {
        ASSERT_EQ(code.size(), 3u) << code;
        for (const char c : code) EXPECT_TRUE(c >= 'A' && c <= 'Z') << code;
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 103u);
}

TEST(TripletSetTest, SetsAlphabetJoinedCodesAndTheirSlices) {
    CipherTables t;
    const TripletCells cells = DefaultTripletCells();
    TripletSet(t, cells);
    EXPECT_EQ(t.BaseAlphabet, kBaseAlphabet);
    ASSERT_EQ(t.TripletCodes.size(), 309u);
    for (std::size_t k = 0; k < 103; ++k) EXPECT_EQ(t.TripletCode[k], cells[k]);
}

TEST(TripletSetTest, ShortCellShiftsEveryLaterEntry) {
    TripletCells cells = DefaultTripletCells();
    cells[4] = "QZ";  // position 5 holds two characters
    CipherTables t;
    TripletSet(t, cells);
    EXPECT_EQ(t.TripletCodes.size(), 308u);
    EXPECT_EQ(t.TripletCode[3], cells[3]);
    EXPECT_EQ(t.TripletCode[4], "QZ" + cells[5].substr(0, 1));
    EXPECT_EQ(t.TripletCode[5], cells[5].substr(1) + cells[6].substr(0, 1));
    EXPECT_EQ(t.TripletCode[102], cells[102].substr(1));
    // Position 1 still goes and comes back; position 103 (the space) loses a character.
    EXPECT_EQ(DeKodTriplet(t, KodTriplet(t, kRuA)), kRuA);
    EXPECT_EQ(KodTriplet(t, " ").size(), 2u);
}

TEST(TripletSetTest, CellsAreTakenAsTypedAndEmptyCellsGiveNoCodes) {
    TripletCells cells{};
    cells[0] = "ab ";
    CipherTables t;
    TripletSet(t, cells);
    EXPECT_EQ(t.TripletCodes, "ab ");
    EXPECT_EQ(t.TripletCode[0], "ab ");
    EXPECT_EQ(t.TripletCode[1], "");
    // Every character now gets the only code there is or nothing.
    EXPECT_EQ(KodTriplet(t, "\xE0\xE1"), "ab ");
}

TEST(TripletCipher, WholeAlphabetEnciphersToTheTableAndBack) {
    const CipherTables t = DefaultStore();
    EXPECT_EQ(KodTriplet(t, kBaseAlphabet), t.TripletCodes);
    // The space is last in the alphabet and is trimmed off the deciphered line.
    EXPECT_EQ(DeKodTriplet(t, t.TripletCodes), kBaseAlphabet.substr(0, 102));
}

TEST(TripletCipher, FoldsCaseBothWays) {
    const CipherTables t = DefaultStore();
    // ПРИВЕТ Ёж and привет ёж; Latin too.
    const std::string upper = "\xCF\xD0\xC8\xC2\xC5\xD2 \xA8\xE6 QWERTY";
    const std::string lower = "\xEF\xF0\xE8\xE2\xE5\xF2 \xB8\xE6 qwerty";
    const std::string cipher = KodTriplet(t, upper);
    EXPECT_EQ(cipher, KodTriplet(t, lower));
    EXPECT_EQ(DeKodTriplet(t, cipher), lower);
    EXPECT_EQ(DeKodTriplet(t, LowerCase(cipher)), lower);
}

TEST(TripletCipher, CharacterOutsideAlphabetTakesTheFirstCode) {
    const CipherTables t = DefaultStore();
    for (const char* c : {"\t", "\xA7", "\x89", "\x01"}) {  // tab, section, per mille, control
        EXPECT_EQ(KodTriplet(t, c), CodeOf(t, kRuA[0])) << static_cast<int>(static_cast<unsigned char>(*c));
        EXPECT_EQ(DeKodTriplet(t, KodTriplet(t, c)), kRuA);
    }
}

TEST(TripletCipher, EncipheredLineKeepsItsEdges) {
    const CipherTables t = DefaultStore();
    const std::string cipher = KodTriplet(t, "  ab  ");
    EXPECT_EQ(cipher.size(), 18u);
    EXPECT_EQ(cipher.substr(0, 3), CodeOf(t, ' '));
    EXPECT_EQ(DeKodTriplet(t, cipher), "ab");

    // A code that begins with a space keeps it at the start of a line.
    TripletCells cells = DefaultTripletCells();
    cells[0] = " XY";
    CipherTables s;
    TripletSet(s, cells);
    EXPECT_EQ(KodTriplet(s, kRuA), " XY");
    EXPECT_EQ(DeKodTriplet(s, " xy"), kRuA);
}

TEST(TripletCipher, EmptyLine) {
    const CipherTables t = DefaultStore();
    EXPECT_EQ(KodTriplet(t, ""), "");
    EXPECT_EQ(DeKodTriplet(t, ""), "");
}

TEST(TripletCipher, LengthNotAMultipleOfThreeFailsWithTheQuotient) {
    const CipherTables t = DefaultStore();
    struct Case {
        std::size_t length;
        const char* text;
    };
    for (const Case c : {Case{10, "'3.33333333333333' is not a valid integer value"},
                         Case{1, "'0.333333333333333' is not a valid integer value"},
                         Case{5, "'1.66666666666667' is not a valid integer value"}}) {
        const std::string line(c.length, 'A');
        EXPECT_EQ(FailureText([&] { DeKodTriplet(t, line); }), c.text);
    }
    EXPECT_EQ(DeKodTriplet(t, KodTriplet(t, "abc")), "abc");  // nine characters
}

TEST(TripletCipher, FailedLineAddsNothingToWhatTheLoopHolds) {
    const CipherTables t = DefaultStore();
    const LineRoutine de = TripletRoutine(t, Direction::OutOf);
    std::string out = "earlier ";
    EXPECT_THROW(de("ABCD", out), Failure);
    EXPECT_EQ(out, "earlier ");
    // A good line trims only its own part.
    de(KodTriplet(t, " x "), out);
    EXPECT_EQ(out, "earlier x");
}

TEST(TripletCipher, GroupMatchingNoCodeAppendsNothing) {
    const CipherTables t = DefaultStore();
    std::string unknown;
    for (char a = 'A'; unknown.empty(); ++a) {
        const std::string g(3, a);
        if (std::find(t.TripletCode.begin(), t.TripletCode.end(), g) == t.TripletCode.end()) unknown = g;
    }
    const std::string line = CodeOf(t, kRuA[0]) + unknown + CodeOf(t, kRuB[0]);
    EXPECT_EQ(DeKodTriplet(t, line), std::string(kRuA) + kRuB);
    EXPECT_EQ(DeKodTriplet(t, unknown + CodeOf(t, kRuYa[0]) + unknown), kRuYa);
    EXPECT_EQ(DeKodTriplet(t, "\x01\x02\x03"), "");
}

TEST(TripletCipher, RepeatedCodeDeciphersToTheLowerPosition) {
    TripletCells cells = DefaultTripletCells();
    cells[40] = cells[1];  // a Latin letter shares the code of б
    CipherTables t;
    TripletSet(t, cells);
    const char latin = kBaseAlphabet[40];
    EXPECT_EQ(KodTriplet(t, std::string(1, latin)), cells[1]);
    EXPECT_EQ(KodTriplet(t, kRuB), cells[1]);
    EXPECT_EQ(DeKodTriplet(t, cells[1]), kRuB);
}

TEST(TripletCipher, LowerCaseCodeEnciphersButCannotComeBack) {
    TripletCells cells = DefaultTripletCells();
    cells[1] = "qrs";
    CipherTables t;
    TripletSet(t, cells);
    EXPECT_EQ(KodTriplet(t, kRuB), "qrs");
    EXPECT_EQ(DeKodTriplet(t, "qrs"), "");
    EXPECT_EQ(DeKodTriplet(t, "QRS"), "");
}

TEST(TripletCipher, EmptyStoreNeverCrashes) {
    const CipherTables t;  // before the first Set: everything empty
    EXPECT_EQ(KodTriplet(t, "abc"), "");
    EXPECT_EQ(DeKodTriplet(t, "ABCDEF"), "");
}

TEST(TripletLoadTest, SpreadsSlicesOfThreeOverTheCells) {
    TripletCells cells = DefaultTripletCells();
    std::string line(300, 'K');
    line[0] = 'x';
    TripletLoad(line, cells);
    EXPECT_EQ(cells[0], "xKK");
    EXPECT_EQ(cells[99], "KKK");
    EXPECT_EQ(cells[100], "");
    EXPECT_EQ(cells[102], "");

    TripletLoad(std::string(305, 'M'), cells);
    EXPECT_EQ(cells[101], "MM");
    EXPECT_EQ(cells[102], "");

    const std::string longer = DefaultStore().TripletCodes + "SURPLUS";
    TripletLoad(longer, cells);
    EXPECT_EQ(cells, DefaultTripletCells());
}

TEST(TripletTableFileTest, SaveThenLoadGivesTheSameStoreEvenWithShortCells) {
    TripletCells cells = DefaultTripletCells();
    cells[4] = "Q";
    cells[50] = "";
    cells[70] = "\xC0\t ";
    CipherTables saved;
    TripletSet(saved, cells);
    const auto lines = TripletTableFile(saved);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], saved.TripletCodes);

    TripletCells loadedCells = DefaultTripletCells();
    TripletLoadFile(lines, loadedCells);
    CipherTables loaded;
    TripletSet(loaded, loadedCells);
    EXPECT_EQ(loaded.TripletCodes, saved.TripletCodes);
    EXPECT_EQ(loaded.TripletCode, saved.TripletCode);
}

TEST(TripletTableFileTest, MissingLineEmptiesEveryCell) {
    TripletCells cells = DefaultTripletCells();
    TripletLoadFile({}, cells);
    for (const auto& c : cells) EXPECT_EQ(c, "");
    CipherTables t;
    TripletSet(t, cells);
    EXPECT_EQ(KodTriplet(t, "any line"), "");
    // Only the first line counts.
    TripletLoadFile({"ABC", "DEF"}, cells);
    EXPECT_EQ(cells[0], "ABC");
    EXPECT_EQ(cells[1], "");
}

// The table-driven routines against the reference on random stores: short, empty,
// over-long and repeated codes, odd bytes, an alphabet that is missing, short or
// repeats itself, entries out of step with the joined codes.
class TripletAgainstReference : public ::testing::Test {
protected:
    testing::Random r{20240305};
};

TEST_F(TripletAgainstReference, EncipherAgreesOnRandomStoresAndLines) {
    for (int i = 0; i < 400; ++i) {
        const CipherTables t = testing::RandomTripletStore(r);
        const LineRoutine kod = TripletRoutine(t, Direction::Into);
        for (int j = 0; j < 20; ++j) {
            const std::string line = testing::RandomTripletLine(r);
            std::string out;
            kod(line, out);
            ASSERT_EQ(out, reference::KodTriplet(t, line));
        }
    }
}

TEST_F(TripletAgainstReference, DecipherAgreesOnRandomStoresAndLines) {
    for (int i = 0; i < 400; ++i) {
        const CipherTables t = testing::RandomTripletStore(r);
        const LineRoutine dekod = TripletRoutine(t, Direction::OutOf);
        for (int j = 0; j < 20; ++j) {
            const std::string line = testing::RandomTripletCipherLine(r, t);
            const std::string expected = FailureText([&] { (void)reference::DeKodTriplet(t, line); });
            std::string out;
            if (expected == "(no failure)") {
                dekod(line, out);
                ASSERT_EQ(out, reference::DeKodTriplet(t, line));
            } else {
                ASSERT_EQ(FailureText([&] { dekod(line, out); }), expected);
            }
        }
    }
}

// Every first two bytes of a group; and for every code, every group whose first two
// bytes fold to the code's, with every third byte.
TEST_F(TripletAgainstReference, EveryGroupBeginningAgrees) {
    for (const CipherTables& t : {DefaultStore(), testing::RandomTripletStore(r), testing::RandomTripletStore(r)}) {
        const LineRoutine dekod = TripletRoutine(t, Direction::OutOf);
        const auto check = [&](int a, int b, int c) {
            const std::string line{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
            std::string out;
            dekod(line, out);
            ASSERT_EQ(out, reference::DeKodTriplet(t, line)) << a << ' ' << b << ' ' << c;
        };
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) check(a, b, static_cast<unsigned char>(testing::RandomTripletByte(r)));
        for (const std::string& code : t.TripletCode) {
            if (code.size() != 3) continue;
            for (int a = 0; a < 256; ++a) {
                if (UpperChar(static_cast<char>(a)) != code[0]) continue;
                for (int b = 0; b < 256; ++b) {
                    if (UpperChar(static_cast<char>(b)) != code[1]) continue;
                    for (int c = 0; c < 256; ++c) check(a, b, c);
                }
            }
        }
    }
}

}  // namespace
}  // namespace zolvar
