// The date-shift cipher: rows, key digits, the date key, the date cell, the display
// step, the table file and the routines, the routines also against the reference
// routines on random stores and keys.
#include <gtest/gtest.h>

#include <ctime>
#include <variant>

#include "ciphers/vigenere.h"
#include "core/base_alphabet.h"
#include "core/failure.h"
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
using testing::FailureText;
using testing::UpperCase;

// What a line gives: its text, or the failure it stops with.
using Outcome = std::variant<std::string, Failure>;

Outcome RunReference(const CipherTables& t, std::string_view line, std::string_view key, Direction direction) {
    try {
        return direction == Direction::Into ? reference::KodSdvigDate(t, line, key)
                                            : reference::DeKodSdvigDate(t, line, key);
    } catch (const Failure& f) {
        return f;
    }
}

Outcome RunLine(const LineRoutine& routine, std::string_view line) {
    std::string out;
    try {
        routine(line, out);
    } catch (const Failure& f) {
        return f;
    }
    return out;
}

std::string Describe(const Outcome& o) {
    if (const auto* s = std::get_if<std::string>(&o)) return "result [" + *s + "]";
    return "failure [" + std::get<Failure>(o).text() + "]";
}

TEST(VigSet, RowsAreTheAlphabetTurnedLeft) {
    CipherTables t = DefaultStore();
    EXPECT_EQ(t.VigRows[0], kBaseAlphabet);
    for (std::size_t k = 0; k < 32; ++k) {
        ASSERT_EQ(t.VigRows[k].size(), 103u) << k;
        for (std::size_t i = 0; i < 103; ++i) ASSERT_EQ(t.VigRows[k][i], kBaseAlphabet[(i + k) % 103]) << k << "/" << i;
    }
    const auto before = t.VigRows;
    VigSet(t);
    EXPECT_EQ(t.VigRows, before);
}

TEST(VigSet, EmptyAlphabetGivesEmptyRows) {
    CipherTables t;
    VigSet(t);
    for (const auto& row : t.VigRows) EXPECT_EQ(row, "");
}

TEST(VigDigit, OnlyOneDecimalDigitIsANumber) {
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(VigDigit(std::string(1, static_cast<char>('0' + d))), d);
    const struct {
        const char* text;
        const char* failure;
    } bad[] = {
        {" ", "' ' is not a valid integer value"}, {"", "'' is not a valid integer value"},
        {"_", "'_' is not a valid integer value"}, {"a", "'a' is not a valid integer value"},
        {"+", "'+' is not a valid integer value"}, {"\xB9", "'\xB9' is not a valid integer value"},
    };
    for (const auto& c : bad) EXPECT_EQ(FailureText([&] { VigDigit(c.text); }), c.failure) << c.text;
}

TEST(VigKeyDate, WritesDayMonthYear) {
    using namespace std::chrono;
    EXPECT_EQ(VigKey(year{2024} / March / 7), "07032024");
    EXPECT_EQ(VigKey(year{1999} / December / 31), "31121999");
    EXPECT_EQ(VigKey(year{2000} / January / 1), "01012000");
}

TEST(VigKeyDate, TodayIsTheLocalDate) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char expected[16];
    std::strftime(expected, sizeof expected, "%d%m%Y", &local);
    EXPECT_EQ(VigKeyToday(), expected);
}

TEST(VigDateCellValue, ReadsBackAsEightPlaces) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"", "        "},         {"0703", "0703    "},      {"07032024", "07032024"},
        {"0703 024", "0703 024"}, {"070320249", "07032024"},
    };
    for (const auto& c : cases) EXPECT_EQ(VigDateCell{c.text}.Value(), c.value) << c.text;
    EXPECT_EQ(DefaultVigDateCell().Value(), "        ");
}

TEST(VigCipher, ZeroKeyLeavesTheAlphabetAlone) {
    const CipherTables t = DefaultStore();
    const std::string whole(kBaseAlphabet);
    EXPECT_EQ(KodSdvigDate(t, whole, "00000000"), whole);
    EXPECT_EQ(KodSdvigDate(t, UpperCase(whole), "00000000"), whole);
    EXPECT_EQ(DeKodSdvigDate(t, whole, "00000000"), whole.substr(0, 102));  // the trailing space is trimmed
}

TEST(VigCipher, PositionsMoveByTheKeyDigitsInTurn) {
    const CipherTables t = DefaultStore();
    const std::string plain(16, 'a');  // Latin a, entry 34
    std::string expected;
    for (int i = 0; i < 16; ++i) expected += E(34 + i % 8);
    EXPECT_EQ(KodSdvigDate(t, plain, "01234567"), expected);
    EXPECT_EQ(DeKodSdvigDate(t, expected, "01234567"), plain);
    // Characters after the eighth of a longer key are never used.
    EXPECT_EQ(KodSdvigDate(t, plain, "01234567x9"), expected);
}

TEST(VigCipher, EveryLineStartsAtTheFirstKeyDigit) {
    const CipherTables t = DefaultStore();
    const LineRoutine into = VigRoutine(t, Direction::Into, "31121999");
    std::string first, second;
    into("the same line", first);
    into("the same line", second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, KodSdvigDate(t, "the same line", "31121999"));
}

TEST(VigCipher, ShiftsWrapAroundTheAlphabet) {
    const CipherTables t = DefaultStore();
    // The space is the last entry: digit 1 takes it to the first.
    EXPECT_EQ(KodSdvigDate(t, "a a", "01100000"), "a" + E(1) + "b");
    EXPECT_EQ(DeKodSdvigDate(t, "a" + E(1) + "b", "01100000"), "a a");
    EXPECT_EQ(KodSdvigDate(t, E(100), "9"), E(6));
    EXPECT_EQ(DeKodSdvigDate(t, E(6), "9"), E(100));
}

TEST(VigCipher, CharactersOutsideTheAlphabetTakeTheRowsFirstEntry) {
    const CipherTables t = DefaultStore();
    EXPECT_EQ(KodSdvigDate(t, "\t\xA7\x89", "345"), E(4) + E(5) + E(6));
    EXPECT_EQ(DeKodSdvigDate(t, "x\xABx", "000"), "x" + E(1) + "x");
    // A round trip lowers the case and keeps every character of the alphabet.
    const std::string plain = "\xCF\xF0\xE8\xE2\xE5\xF2, World \xB9 17!";
    EXPECT_EQ(DeKodSdvigDate(t, KodSdvigDate(t, plain, "07032024"), "07032024"), LowerCase(plain));
}

TEST(VigCipher, EnciphersWithoutLosingAnEdgeSpace) {
    const CipherTables t = DefaultStore();
    // The numero sign moved by one is the space: the ciphertext starts and ends with it.
    const std::string plain =
        "\xB9"
        "ab"
        "\xB9";
    const std::string cipher = KodSdvigDate(t, plain, "10010000");
    EXPECT_EQ(cipher, " ab ");
    EXPECT_EQ(DeKodSdvigDate(t, cipher, "10010000"), plain);
}

TEST(VigCipher, BadOrMissingKeyPlacesFailAtTheirPosition) {
    const CipherTables t = DefaultStore();
    const struct {
        const char* key;
        std::size_t lineLength;
        const char* failure;  // nullptr: the line goes through
    } cases[] = {
        {"0703 024", 4, nullptr},
        {"0703 024", 5, "' ' is not a valid integer value"},
        {"0703 024", 20, "' ' is not a valid integer value"},
        {"123", 0, nullptr},
        {"123", 3, nullptr},
        {"123", 4, "'' is not a valid integer value"},
        {"123", 11, "'' is not a valid integer value"},
        {"1a3", 1, nullptr},
        {"1a3", 2, "'a' is not a valid integer value"},
        {"1a3", 5, "'a' is not a valid integer value"},
        {"", 0, nullptr},
        {"", 1, "'' is not a valid integer value"},
        {"07032024_", 30, nullptr},
    };
    for (const auto& c : cases) {
        const std::string line(c.lineLength, 'q');
        for (const Direction d : {Direction::Into, Direction::OutOf}) {
            std::string out = "kept";
            const LineRoutine routine = VigRoutine(t, d, c.key);
            const std::string got = FailureText([&] { routine(line, out); });
            if (c.failure) {
                EXPECT_EQ(got, c.failure) << c.key << " / " << c.lineLength;
                EXPECT_EQ(out, "kept") << "a failed line appends nothing";
            } else {
                EXPECT_EQ(got, "(no failure)") << c.key << " / " << c.lineLength;
                EXPECT_EQ(out.size(), 4 + c.lineLength);
            }
        }
    }
}

TEST(VigDisplayStep, ShowsTheRowOfEveryKeyDigit) {
    CipherTables t = DefaultStore();
    t.VigKey = "07032024";
    VigLabels labels;
    VigDisplay(t, labels);
    EXPECT_EQ(labels.alphabet, kBaseAlphabet);
    for (std::size_t j = 0; j < 8; ++j)
        EXPECT_EQ(labels.rows[j], t.VigRows[static_cast<std::size_t>(t.VigKey[j] - '0')]) << j;

    t.VigKey = "31121999extra";  // only the first eight matter
    VigDisplay(t, labels);
    EXPECT_EQ(labels.rows[0], t.VigRows[3]);
    EXPECT_EQ(labels.rows[7], t.VigRows[9]);
}

TEST(VigDisplayStep, StopsAtTheFirstBadPlaceKeepingLaterLabels) {
    CipherTables t = DefaultStore();
    const struct {
        const char* key;
        std::size_t goodPlaces;
        const char* failure;
    } cases[] = {
        {"0703 024", 4, "' ' is not a valid integer value"},
        {"0703", 4, "'' is not a valid integer value"},
        {"", 0, "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        t.VigKey = c.key;
        VigLabels labels;
        labels.alphabet = "old";
        labels.rows.fill("old");
        EXPECT_EQ(FailureText([&] { VigDisplay(t, labels); }), c.failure) << c.key;
        EXPECT_EQ(labels.alphabet, kBaseAlphabet);
        for (std::size_t j = 0; j < 8; ++j) {
            if (j < c.goodPlaces)
                EXPECT_EQ(labels.rows[j], t.VigRows[static_cast<std::size_t>(c.key[j] - '0')]) << c.key << " " << j;
            else
                EXPECT_EQ(labels.rows[j], "old") << c.key << " " << j;
        }
    }
}

TEST(VigTableFile, HoldsTheKeyAndLoadsItWhole) {
    CipherTables t = DefaultStore();
    t.VigKey = "07032024";
    EXPECT_EQ(VigTableFile(t), std::vector<std::string>{"07032024"});

    CipherTables loaded = DefaultStore();
    VigLoadFile({"123456789012", "ignored"}, loaded);
    EXPECT_EQ(loaded.VigKey, "123456789012");
    VigLoadFile(VigTableFile(t), loaded);
    EXPECT_EQ(loaded.VigKey, "07032024");
    VigLoadFile({}, loaded);
    EXPECT_EQ(loaded.VigKey, "");
}

// The precomputed maps must agree with the reference for any store and any key,
// failures included: on the 64-byte lookups (where the processor has them; both the
// shortcut for turned rows and the general form) and on the portable loop, for lines
// shorter and longer than a 64-byte block.
class VigRoutineTest : public testing::BothLookups {};

TEST_P(VigRoutineTest, MatchesTheReferenceOnRandomStoresAndKeys) {
    testing::Random r(7032024);
    for (int store = 0; store < 300; ++store) {
        const CipherTables t = testing::RandomVigStore(r);
        const std::string key = testing::RandomVigKey(r);
        const LineRoutine into = VigRoutine(t, Direction::Into, key);
        const LineRoutine outOf = VigRoutine(t, Direction::OutOf, key);
        for (int n = 0; n < 20; ++n) {
            const std::string line = testing::RandomVigLine(r);
            ASSERT_EQ(Describe(RunLine(into, line)), Describe(RunReference(t, line, key, Direction::Into)))
                << "store " << store << " key " << key;
            ASSERT_EQ(Describe(RunLine(outOf, line)), Describe(RunReference(t, line, key, Direction::OutOf)))
                << "store " << store << " key " << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vig, VigRoutineTest, ::testing::Values(true, false), testing::LookupsName);

}  // namespace
}  // namespace zolvar
