// The UTF-8 writer sends a chunk's lines out in slices: whatever falls at a
// slice's edge, what comes out is what the whole chunk converted at once gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/line_io.h"
#include "core/codec.h"

namespace zolvar::cli {
namespace {

std::string WrittenAsUtf8(const std::string& lines) {
    std::FILE* f = std::tmpfile();
    {
        LineWriter writer(f, true);
        writer.Lines(lines.size(), [&](std::string& to) { to += lines; });
        writer.Finish();
    }
    std::string got(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    got.resize(std::fread(got.data(), 1, got.size(), f));
    std::fclose(f);
    return got;
}

TEST(LineWriter, Utf8LinesComeOutWholeAcrossItsSlices) {
    constexpr std::size_t kSlice = std::size_t{1} << 18;
    // Letters of two bytes in UTF-8 and of one, so the slices' results differ in length.
    std::string text;
    while (text.size() < 3 * kSlice) text += "\xC0\xE1\xE2 ab \xB9\r\n";
    struct Case {
        const char* what;
        std::size_t at;  // where the CR goes
        std::string put;
    };
    const Case cases[] = {
        {"CR LF across the edge", kSlice - 1, "\r\n"},    {"a lone CR closing a slice", kSlice - 1, "\rz"},
        {"CR LF just past the edge", kSlice, "\r\n"},     {"two CRs before an LF", kSlice - 2, "\r\r\n"},
        {"a CR closing the chunk", 3 * kSlice - 1, "\r"},
    };
    for (const Case& c : cases) {
        std::string lines = text.substr(0, c.at) + c.put;
        lines += text.substr(lines.size(), 3 * kSlice - std::min(lines.size(), 3 * kSlice));
        std::string expected;
        AppendLinesAsUtf8(expected, lines);
        // Compared whole: a failure names the first place they part, not a diff of 700 KB.
        const std::string got = WrittenAsUtf8(lines);
        const auto parted = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
        EXPECT_TRUE(got == expected) << c.what << ": they part at " << (parted.first - got.begin()) << " of "
                                     << got.size() << " and " << expected.size();
    }
}

}  // namespace
}  // namespace zolvar::cli
