#include <gtest/gtest.h>

#include <set>

#include "core/base_alphabet.h"
#include "core/text.h"
#include "support/cipher_support.h"

namespace zolvar {
namespace {

using testing::UpperCase;

struct CopyCase {
    std::string s;
    long long p, n;
    std::string want;
};

TEST(TextCopy, FollowsTheSubstringRule) {
    const std::vector<CopyCase> cases = {
        {"", 1, 5, ""},
        {"abcdefghij", 1, 3, "abc"},
        {"abcdefghij", -2, 3, "abc"},  // a start before the first counts from the first
        {"abcdefghij", -3, 17, "abcdefghij"},
        {"abcdefghij", 0, 1, "a"},
        {"abcdefghij", 11, 1, ""},   // past the end
        {"abcdefghij", 10, 5, "j"},  // cut short at the end
        {"abcdefghij", 3, -1, ""},   // negative count
        {"abcdefghij", 3, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Copy(c.s, c.p, c.n), c.want) << "Copy(\"" << c.s << "\", " << c.p << ", " << c.n << ")";
}

TEST(TextPos, FirstOccurrenceFromOneAndZeroWhenAbsent) {
    EXPECT_EQ(Pos('a', "banana"), 2u);
    EXPECT_EQ(Pos('b', "banana"), 1u);
    EXPECT_EQ(Pos('x', "banana"), 0u);
    EXPECT_EQ(Pos('a', ""), 0u);
    EXPECT_EQ(Pos('\0', std::string_view("a\0b", 3)), 2u);
}

TEST(TextCase, FoldsEveryLetterPairOfTheCodePage) {
    // Upper and lower forms of every 1251 letter pair: Latin, Russian and the rest.
    const std::string upper = "ABCZ\xC0\xC1\xDF\xA8\x80\x81\x8A\x8C\x8D\x8E\x8F\xA1\xA3\xA5\xAA\xAF\xB2\xBD";
    const std::string lower = "abcz\xE0\xE1\xFF\xB8\x90\x83\x9A\x9C\x9D\x9E\x9F\xA2\xBC\xB4\xBA\xBF\xB3\xBE";
    EXPECT_EQ(LowerCase(upper), lower);
    EXPECT_EQ(UpperCase(lower), upper);
}

TEST(TextCase, LeavesEveryOtherByteAlone) {
    int lowered = 0, raised = 0;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (LowerChar(c) != c) {
            ++lowered;
            EXPECT_EQ(UpperChar(LowerChar(c)), c) << "byte " << b;
        }
        if (UpperChar(c) != c) {
            ++raised;
            EXPECT_EQ(LowerChar(UpperChar(c)), c) << "byte " << b;
        }
    }
    // 26 Latin, 32 Russian (А..Я) and 15 further Cyrillic pairs, Ё among them.
    EXPECT_EQ(lowered, 26 + 32 + 15);
    EXPECT_EQ(raised, 26 + 32 + 15);
    EXPECT_EQ(LowerChar('\xB5'), '\xB5');  // µ has no capital in 1251
    EXPECT_EQ(LowerChar('1'), '1');
}

TEST(TextTrim, RemovesBlanksAtTheEdgesOnly) {
    EXPECT_EQ(Trim(" \t\r\n a b \x01\x1F "), "a b");
    EXPECT_EQ(Trim("\xB8\xEB\xEA\xE0"), "\xB8\xEB\xEA\xE0");  // a leading ё stays
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");                // bytes of 128 and above stay
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
}

TEST(TextTrim, TrimTailLeavesTheHeadAlone) {
    std::string out = "  kept  ";
    const std::size_t from = out.size();
    out += "\t new \t";
    TrimTail(out, from);
    EXPECT_EQ(out, "  kept  new");
    std::string blank = "x";
    blank += "   ";
    TrimTail(blank, 1);
    EXPECT_EQ(blank, "x");
}

TEST(BaseAlphabetTest, HasTheStatedComposition) {
    ASSERT_EQ(kBaseAlphabet.size(), 103u);
    EXPECT_EQ(std::set<char>(kBaseAlphabet.begin(), kBaseAlphabet.end()).size(), 103u);
    // 33 Russian small letters with ё right after е.
    EXPECT_EQ(kBaseAlphabet.substr(0, 7), "\xE0\xE1\xE2\xE3\xE4\xE5\xB8");
    EXPECT_EQ(kBaseAlphabet[32], '\xFF');
    const auto latin = kBaseAlphabet.substr(33, 26);
    EXPECT_EQ(std::set<char>(latin.begin(), latin.end()).size(), 26u);
    for (char c : latin) EXPECT_TRUE(c >= 'a' && c <= 'z');
    EXPECT_EQ(kBaseAlphabet.substr(59, 10), "0123456789");
    const auto further = kBaseAlphabet.substr(69);
    ASSERT_EQ(further.size(), 34u);
    for (char c : further) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == ' ' || b == 0xB9 || (b > 32 && b < 127 && !std::isalnum(b))) << int(b);
    }
    for (char c : kBaseAlphabet) EXPECT_EQ(LowerChar(c), c) << "no capitals in the alphabet";
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

TEST(RussianCount, TakesTheFormRussianGivesEachCount) {
    const std::pair<std::uint64_t, RussianCount> cases[] = {
        {0, RussianCount::Many},   {1, RussianCount::One},    {2, RussianCount::Few},       {4, RussianCount::Few},
        {5, RussianCount::Many},   {11, RussianCount::Many},  {12, RussianCount::Many},     {14, RussianCount::Many},
        {21, RussianCount::One},   {22, RussianCount::Few},   {64, RussianCount::Few},      {105, RussianCount::Many},
        {111, RussianCount::Many}, {1001, RussianCount::One}, {100000, RussianCount::Many},
    };
    for (const auto& [n, form] : cases) EXPECT_EQ(RussianCountOf(n), form) << n;
}

}  // namespace
}  // namespace zolvar
