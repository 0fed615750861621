#include <gtest/gtest.h>

#include "core/lines.h"
#include "support/pane.h"

namespace zolvar {
namespace {

using Lines = std::vector<std::string>;

TEST(PaneLinesTest, TheEmptyPieceAfterAFinalBreakIsNoLine) {
    EXPECT_EQ(PaneLinesOf(""), Lines{});
    EXPECT_EQ(PaneLinesOf("a"), Lines{"a"});
    EXPECT_EQ(PaneLinesOf("a\n"), Lines{"a"});
    EXPECT_EQ(PaneLinesOf("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(PaneLinesOf("\n"), Lines{""});
    EXPECT_EQ(PaneLinesOf("a\n\n"), (Lines{"a", ""}));
    EXPECT_EQ(PaneLinesOf("\r\n"), Lines{"\r"});  // a pane's CR is text like any other
}

TEST(PaneLinesTest, LinesAreViewsIntoTheTextAndFalseStopsTheWalk) {
    const std::string text = "one\ntwo\nthree";
    std::vector<std::string_view> seen;
    ForEachPaneLine(text, [&seen](std::string_view line) {
        seen.push_back(line);
        return seen.size() < 2;
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "two");
    EXPECT_EQ(seen[1].data(), text.data() + 4);
}

struct FileCase {
    std::string bytes;
    Lines want;
};

TEST(FileLinesTest, LineEndsCarriageReturnsAndEndOfFile) {
    const std::vector<FileCase> cases = {
        {"", {}},
        {std::string(), {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"a\rb\r\n", {"ab"}},  // a lone CR is dropped and ends nothing
        {"a\r\r\nb", {"a", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"one\r\ntw\x1Ao\r\nthree", {"one", "tw"}},  // byte 26 ends the line and the file
        {"\x1A"
         "after",
         {}},
        {std::string("n\0l\n", 4), {std::string("n\0l", 3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(FileLines(c.bytes), c.want) << testing::PrintToString(c.bytes);
}

TEST(FileLinesTest, AViewWithoutDataIsNoLine) {
    // A default view has a null data pointer, which memchr must never see.
    EXPECT_EQ(FileLines(std::string_view()), Lines{});
    FileLineSplitter splitter;
    EXPECT_TRUE(splitter.Feed(std::string_view(), [](std::string_view) { FAIL(); }));
}

TEST(FileLinesTest, ChunkBoundariesDoNotMatter) {
    const std::string bytes = "first\r\nsecond\rX\nthird\r\n\r\nlast\x1Aignored\n";
    const Lines whole = FileLines(bytes);
    for (std::size_t chunk = 1; chunk <= bytes.size(); ++chunk) {
        Lines got;
        FileLineSplitter splitter;
        auto emit = [&got](std::string_view l) { got.emplace_back(l); };
        for (std::size_t at = 0; at < bytes.size(); at += chunk)
            if (!splitter.Feed(std::string_view(bytes).substr(at, chunk), emit)) break;
        splitter.Finish(emit);
        EXPECT_EQ(got, whole) << "chunk " << chunk;
    }
    EXPECT_EQ(whole, (Lines{"first", "secondX", "third", "", "last"}));
}

}  // namespace
}  // namespace zolvar
