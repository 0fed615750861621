#include <gtest/gtest.h>

#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/codec.h"
#include "core/losses.h"
#include "core/wide_lookups.h"

namespace zolvar {
namespace {

TEST(Codec, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Utf8FromCp1251(all);
    EXPECT_EQ(Cp1251FromUtf8(utf8), all);
    // And the 256 bytes map to 256 different characters.
    std::set<char32_t> codes;
    for (int b = 0; b < 256; ++b) codes.insert(UnicodeOfCp1251(static_cast<unsigned char>(b)));
    EXPECT_EQ(codes.size(), 256u);
}

TEST(Codec, KnownCharacters) {
    EXPECT_EQ(Utf8FromCp1251("\xD8\xE8\xF4\xF0"), "Шифр");
    EXPECT_EQ(Utf8FromCp1251("\xA8\xB8\xB9"), "Ёё№");
    EXPECT_EQ(Utf8FromCp1251("\x98"), "\xC2\x98");  // unassigned in 1251: U+0098
    EXPECT_EQ(Cp1251FromUtf8("Перевод "), "\xCF\xE5\xF0\xE5\xE2\xEE\xE4 ");
    EXPECT_EQ(Cp1251FromUtf8("«—€»"), "\xAB\x97\x88\xBB");
}

TEST(Codec, WhatCodePage1251CannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(Cp1251FromUtf8("a\xE4\xB8\xADz"), "a?z");  // 中
    EXPECT_EQ(Cp1251FromUtf8("\xF0\x9F\x98\x80"), "?");  // an emoji
    EXPECT_EQ(Cp1251FromUtf8("\xC3\xA9"), "?");          // é
    EXPECT_EQ(Cp1251FromUtf8("x\xFFy"), "x?y");          // not UTF-8 at all
    EXPECT_EQ(Cp1251FromUtf8("x\xD0"), "x?");            // cut short
    EXPECT_EQ(Cp1251FromUtf8("\xC0\xAF"), "?");          // overlong
    EXPECT_EQ(Cp1251FromUtf8("\xED\xA0\x80!"), "?!");    // a surrogate
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// Text for a cipher from utf8, and how many characters it lost, with the wide
// loop or the portable one.
struct TextConverted {
    std::string text;
    std::size_t lost = 0;
    bool operator==(const TextConverted&) const = default;
};
TextConverted TextOf(const std::string& utf8, bool wide) {
    detail::AllowWideLookups(wide);
    TextConverted c{"kept"};
    Losses lost;
    AppendTextAsCp1251(c.text, utf8, lost, 1);
    c.lost = lost.count();
    detail::AllowWideLookups(true);
    return c;
}

// The fast conversions against the plain ones, on random text of every length:
// ASCII runs, Cyrillic letters (those code page 1251 holds and those it lacks),
// other characters and malformed bytes, each appended after text already there.
// Two rounds in three draw only what the 64-byte loops take, in texts long enough
// for them (every third only ASCII, CRs and LFs, which go 64 bytes at once), so that
// both they and the way out of them are held to the plain forms.
TEST(Codec, TheFastConversionsAgreeWithThePlainOnes) {
    std::mt19937 random(11);
    const std::vector<std::string> pieces = {
        // What the wide loops take: ASCII, letters, and the punctuation 1251 holds or
        // has a plain form for (the figure dash).
        "a", "Zolvar ", "0123456789abcdef", "\xD0\xB0", "\xD1\x91", "\xD0\x81", "\n", "\r\n", "«", "\xC2\xA0", "—", "…",
        "№", "€", "™", "\xE2\x80\x92",
        // And what they leave to the plain loops: letters 1251 lacks, characters of
        // three bytes not in its tables, malformed and cut sequences.
        "\xD1\xA0", "\xD0", "\xD1", "\x80", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\r", "\xC2", "\xE2\x80",
        "\xE2\x80\x41", "\xE2\x81\x80", "\xE2\x88\x9E", "\xE3\x80\x80", "\xC2\x41"};
    constexpr std::size_t kWideOnly = 16;  // the first pieces
    const std::string upperHalfOfTwo = "\xC0\xC1\xDF\xE0\xEF\xFF\xA8\xB8\xAB\xBB\xA0";
    // Used again from round to round, as a chunk loop uses them.
    std::string utf8Scratch, cp1251Scratch;
    for (int round = 0; round < 3000; ++round) {
        const bool wideOnly = round % 3 != 0;
        const bool asciiOnly = round % 3 == 2;
        std::string utf8, cp1251;
        const int count = static_cast<int>(random() % (wideOnly ? 200 : 24));
        for (int k = 0; k < count; ++k) utf8 += pieces[random() % (wideOnly ? kWideOnly : pieces.size())];
        // Any byte, in runs long enough for the wide loop's three-place blocks.
        const int bytes = wideOnly ? 3 * count : static_cast<int>(random() % 300);
        for (int k = 0; k < bytes; ++k) {
            const unsigned r = random();
            cp1251 += asciiOnly           ? "ab\r\n \r"[r % 6]
                      : wideOnly && r % 3 ? (r % 2 ? upperHalfOfTwo[r % upperHalfOfTwo.size()] : "ab\r\n \r"[r % 6])
                                          : static_cast<char>(r % 256);
        }

        // Text for a cipher: the wide loop against the portable one, and against the
        // plain conversion where no plain form stands in.
        const TextConverted converted = TextOf(utf8, true);
        ASSERT_TRUE(converted == TextOf(utf8, false)) << utf8;
        const std::string& fast = converted.text;
        std::string plain = "kept";
        AppendAsCp1251(plain, utf8);
        if (utf8.find("\xE2\x80\x92") == std::string::npos) {
            ASSERT_EQ(fast, plain) << utf8;
        }

        std::string wide = "kept", byByte = "kept";
        AppendAsUtf8(wide, cp1251);
        for (const char c : cp1251) byByte += Utf8OfCharacter(UnicodeOfCp1251(static_cast<unsigned char>(c)));
        ASSERT_EQ(wide, byByte);

        // Lines ended by CR LF come out ended by LF; any other CR stays.
        std::string lines = "kept";
        AppendLinesAsUtf8(lines, cp1251);
        std::string expected = "kept";
        for (std::size_t i = 0; i < cp1251.size(); ++i)
            if (cp1251[i] != '\r' || i + 1 == cp1251.size() || cp1251[i + 1] != '\n')
                expected += Utf8OfCharacter(UnicodeOfCp1251(static_cast<unsigned char>(cp1251[i])));
        ASSERT_EQ(lines, expected) << ::testing::PrintToString(cp1251);

        ASSERT_EQ("kept" + std::string(LinesAsUtf8(cp1251, utf8Scratch)), lines);
        Losses lostToo;
        const std::span<char> text = TextAsCp1251(utf8, cp1251Scratch, lostToo, 1);
        ASSERT_EQ("kept" + std::string(text.begin(), text.end()), fast);
    }
}

// A CR LF at every place of the first blocks, in text of letters and ASCII, and of
// letters and № (three bytes in UTF-8): the wide loop takes a block's last CR by the
// LF just past it, and spreads a block into two or three vectors apart, so a CR LF
// on any of their edges must still lose its CR.
TEST(Codec, ACrLfOnABlocksEdgeLosesItsCr) {
    std::string utf8Scratch;
    for (const char third : {'a', '\xB9'})
        for (std::size_t at = 0; at < 140; ++at) {
            std::string cp1251;
            for (std::size_t i = 0; i < 200; ++i) cp1251 += i % 3 ? '\xE0' : third;
            cp1251.replace(at, 2, "\r\n");
            std::string expected;
            for (std::size_t i = 0; i < cp1251.size(); ++i)
                if (i != at) expected += Utf8OfCharacter(UnicodeOfCp1251(static_cast<unsigned char>(cp1251[i])));
            EXPECT_EQ(std::string(LinesAsUtf8(cp1251, utf8Scratch)), expected) << at;
        }
}

// What the wide loop into code page 1251 must leave to the portable one, at every
// place of the first blocks, in text it takes: it must stop there and agree with
// the portable loop, however the piece falls across a block's edge.
TEST(Codec, TheWideLoopLeavesWhatItCannotTakeToThePortableOne) {
    const std::vector<std::string> refused = {
        "\xC3",          // a lead of no table, alone
        "\xFE",          // never UTF-8
        "\xC3\xA9",      // a letter 1251 lacks
        "\xE2\x81\x80",  // three bytes outside the tables
        "\xE2\x88\x9E",  // three bytes the table holds no byte for
        "\xE2\x80T",     // cut short before its third byte, by one whose low six would make it a dash
        "\xE2\x41",      // cut short before its second
        "\xC2\x41",     "\xD0\x41", "\x80", "\xF0\x9F\x98\x80",
    };
    // Text of letters alone, and of letters and punctuation, which the loop takes
    // in blocks of two kinds.
    for (const std::string unit : {"жa ", "ж—a«№ "}) {
        std::string around;
        while (around.size() < 200) around += unit;
        for (const std::string& piece : refused) {
            for (std::size_t at = 0; at < 140; ++at) {
                // Exactly `at` bytes before it: the text around cut at a character's
                // edge, and made up with ASCII.
                std::size_t edge = at;
                while ((static_cast<unsigned char>(around[edge]) & 0xC0) == 0x80) --edge;
                const std::string utf8 =
                    around.substr(0, edge) + std::string(at - edge, 'a') + piece + around.substr(edge);
                ASSERT_TRUE(TextOf(utf8, true) == TextOf(utf8, false))
                    << ::testing::PrintToString(piece) << " at " << at;
            }
        }
    }
}

TEST(Codec, AsciiIsToldFromTextWithAnyByteOfTheUpperHalf) {
    const std::string ascii(10000, 'a');
    EXPECT_TRUE(IsAscii(""));
    EXPECT_TRUE(IsAscii(ascii));
    for (const std::size_t at : {0, 63, 64, 4095, 4096, 9999}) {
        std::string text = ascii;
        text[at] = '\x80';
        EXPECT_FALSE(IsAscii(text)) << at;
        text[at] = '\xFF';
        EXPECT_FALSE(IsAscii(text)) << at;
    }
}

}  // namespace
}  // namespace zolvar
