// The picket fence both ways, over a table of lines.
#include <gtest/gtest.h>

#include "ciphers/picket.h"
#include "core/codec.h"

namespace zolvar {
namespace {

// Cases are written in UTF-8 for reading and converted to code page 1251.
struct FenceCase {
    const char* plain;
    const char* cipher;  // what KodirIN gives
    const char* back;    // what KodirOut gives for that
};

// Names the case in test listings by its plain line, a tab written as \t.
void PrintTo(const FenceCase& c, std::ostream* os) {
    *os << '"';
    for (const char* p = c.plain; *p != '\0'; ++p) {
        if (*p == '\t')
            *os << "\\t";
        else
            *os << *p;
    }
    *os << '"';
}

class PicketFence : public ::testing::TestWithParam<FenceCase> {};

TEST_P(PicketFence, EnciphersAndDeciphers) {
    const auto& c = GetParam();
    const std::string plain = Cp1251FromUtf8(c.plain);
    const std::string cipher = KodirIN(plain);
    EXPECT_EQ(Utf8FromCp1251(cipher), c.cipher);
    EXPECT_EQ(Utf8FromCp1251(KodirOut(cipher)), c.back);
}

INSTANTIATE_TEST_SUITE_P(Cases, PicketFence,
                         ::testing::Values(
                             // Even and odd lengths, both scripts and cases, the empty line, one character.
                             FenceCase{"abcdef", "acebdf", "abcdef"}, FenceCase{"abcdefg", "acegbdf", "abcdefg"},
                             FenceCase{"Мой текст.", "Мйткто ес.", "Мой текст."},
                             FenceCase{"Совершенно секретно!", "Сврен ертооешноскен!", "Совершенно секретно!"},
                             FenceCase{"АбВ", "АВб", "АбВ"}, FenceCase{"абв где", "авгеб д", "абв где"},
                             FenceCase{"", "", ""}, FenceCase{"x", "x", "x"},
                             // The fence is sized from the whole line and its output is not trimmed, so no
                             // inner character is lost and a blank at the edge of a rail survives.
                             FenceCase{"  abc", " ac b", "abc"}, FenceCase{"x y z", "xyz  ", "x y z"},
                             FenceCase{"a b", "ab ", "a b"}, FenceCase{"abc  ", "ac b ", "abc"},
                             FenceCase{" \t ", "  \t", ""}));

TEST(PicketFenceAppend, AppendsAfterWhatOutHolds) {
    std::string out = "head|";
    KodirOutTo("xyz  ", out);
    EXPECT_EQ(out, "head|x y z");  // only the appended part is trimmed
    KodirINTo("xy", out);
    EXPECT_EQ(out, "head|x y zxy");
}

// Every length up to past the short lines' loop and a vector block: the characters
// at odd positions, then those at even ones, and back.
TEST(PicketFenceLengths, EveryLengthTakesItsRailsAndBack) {
    std::string line;
    for (std::size_t n = 0; n <= 70; ++n) {
        std::string rails;
        for (std::size_t j = 0; j < n; j += 2) rails += line[j];
        for (std::size_t j = 1; j < n; j += 2) rails += line[j];
        ASSERT_EQ(KodirIN(line), rails) << n;
        ASSERT_EQ(KodirOut(rails), line) << n;
        line += static_cast<char>('A' + n % 26);
    }
}

TEST(PicketFenceBytes, EveryByteValueIsMovedUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string cipher = KodirIN(all);
    ASSERT_EQ(cipher.size(), all.size());
    // Deciphering gives the line back apart from its blank edges.
    EXPECT_EQ(KodirOut(cipher), all.substr(33));
}

}  // namespace
}  // namespace zolvar
