#include <gtest/gtest.h>

#include "core/lines.h"

namespace zolvar {
namespace {

using Lines = std::vector<std::string>;

TEST(PaneLinesTest, TheEmptyPieceAfterAFinalBreakIsNoLine) {
    EXPECT_EQ(PaneLines(""), Lines{});
    EXPECT_EQ(PaneLines("a"), Lines{"a"});
    EXPECT_EQ(PaneLines("a\n"), Lines{"a"});
    EXPECT_EQ(PaneLines("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(PaneLines("\n"), Lines{""});
    EXPECT_EQ(PaneLines("a\n\n"), (Lines{"a", ""}));
}

// Joined puts back what PaneLines cut: the text itself, short of one final break.
TEST(JoinedTest, GivesBackThePaneTextPaneLinesCut) {
    for (const std::string text : {"", "a", "a\n", "\n", "\n\n", "a\n\nb", "a\n\n", "one\ntwo\n", "\nlead"}) {
        std::string want = text;
        if (!want.empty() && want.back() == '\n') want.pop_back();
        EXPECT_EQ(Joined(PaneLines(text)), want) << testing::PrintToString(text);
    }
}

struct JoinCase {
    Lines lines;
    std::string text;
};

TEST(JoinedTest, PutsOneBreakBetweenLinesAndLosesOnlyAFinalEmptyLine) {
    const std::vector<JoinCase> cases = {
        {{}, ""},           {{"a"}, "a"}, {{"a", "", "b"}, "a\n\nb"},
        {{"", "b"}, "\nb"}, {{""}, ""},  // a final empty line is only the break before it,
        {{"", ""}, "\n"},                // so the pane cuts one line fewer than it was given
        {{"a", ""}, "a\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Joined(c.lines), c.text) << testing::PrintToString(c.lines);
        Lines back = c.lines;
        if (!back.empty() && back.back().empty()) back.pop_back();
        EXPECT_EQ(PaneLines(Joined(c.lines)), back) << testing::PrintToString(c.lines);
    }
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
