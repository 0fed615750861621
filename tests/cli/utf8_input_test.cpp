// UTF-8 input converted a chunk at a time must give exactly what its lines give
// converted one by one, or decline the chunk: a CR inside a character, a character
// code page 1251 cannot hold, a malformed byte, a byte-order mark behind a CR.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "cli/line_io.h"
#include "core/lines.h"

namespace zolvar::cli {
namespace {

// The chunk's lines one by one, as the line path converts them, each ended by LF.
std::string ByLines(std::string_view chunk, bool first) {
    Utf8Input converter;
    std::string out;
    std::size_t number = first ? 0 : 7;
    FileLineSplitter splitter;
    splitter.Feed(chunk, [&](std::string_view line) {
        Losses lost;
        out += converter.Line(line, ++number, lost);
        out += '\n';
    });
    return out;
}

// A converted chunk with its CRs gone, as the chunk routines drop them.
std::string WithoutCrs(std::span<const char> converted) {
    std::string out(converted.begin(), converted.end());
    std::erase(out, '\r');
    return out;
}

TEST(Utf8Input, AChunkConvertedWholeGivesWhatItsLinesGive) {
    std::mt19937 random(24);
    const std::vector<std::string> pieces = {
        "a",  "Zolvar 2026 ", "\xD0\xB0",     "\xD1\x91", "\xD0\x81",     "\xE2\x80\x94", "\xC2\xAB", "\r",
        "\n", "\r\n",         "\xEF\xBB\xBF", "\xD0",     "\xE2\x98\xBA", "\xFF",         " \t"};
    int whole = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string chunk;
        const int count = static_cast<int>(random() % 16);
        for (int k = 0; k < count; ++k) chunk += pieces[random() % (round % 2 ? 11 : pieces.size())];
        chunk += '\n';
        const bool first = random() % 2;
        Utf8Input converter;
        const std::optional<std::span<char>> converted = converter.Chunk(chunk, first);
        if (!converted) continue;
        ++whole;
        ASSERT_EQ(WithoutCrs(*converted), ByLines(chunk, first)) << ::testing::PrintToString(chunk) << first;
    }
    EXPECT_GT(whole, 1000);  // the cases above reach the whole-chunk path
}

TEST(Utf8Input, AChunkThatWouldLoseSomethingGoesLineByLine) {
    struct Case {
        const char* what;
        std::string chunk;
        bool first;
    };
    const Case cases[] = {
        {"a CR inside a letter", "\xD0\r\x9F\n", false},
        {"a character code page 1251 lacks", "a\xE2\x98\xBA\n", false},
        {"a malformed byte", "a\xFF\n", false},
        {"a CR before the opening mark", "\r\xEF\xBB\xBFz\n", true},
    };
    for (const Case& c : cases) {
        Utf8Input converter;
        std::string chunk = c.chunk;
        EXPECT_FALSE(converter.Chunk(chunk, c.first)) << c.what;
    }
}

// Anywhere else the mark is a character code page 1251 lacks, and the chunk goes
// line by line to count it.
TEST(Utf8Input, OnlyTheInputsOpeningMarkIsLeftOut) {
    Utf8Input converter;
    std::string chunk = "\xEF\xBB\xBF\xD0\xB0\r\nb\n";
    const std::optional<std::span<char>> opening = converter.Chunk(chunk, true);
    ASSERT_TRUE(opening);
    EXPECT_EQ(WithoutCrs(*opening), "\xE0\nb\n");
    EXPECT_FALSE(converter.Chunk(chunk, false));
    // Behind the mark, text of ASCII alone goes as it stands.
    std::string ascii =
        "\xEF\xBB\xBF"
        "ab\r\n";
    const std::optional<std::span<char>> plain = converter.Chunk(ascii, true);
    ASSERT_TRUE(plain);
    EXPECT_EQ(WithoutCrs(*plain), "ab\n");
}

}  // namespace
}  // namespace zolvar::cli
