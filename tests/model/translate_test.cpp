#include <algorithm>

#include <gtest/gtest.h>

#include "core/codec.h"
#include "core/lines.h"
#include "core/text.h"
#include "model/result_origin.h"
#include "model/translate.h"
#include "model/workspace.h"
#include "support/pane.h"

namespace zolvar {
namespace {

std::string W(const char* utf8) { return Cp1251FromUtf8(utf8); }

std::vector<std::string> Utf8Lines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(Utf8FromCp1251(l));
    return out;
}

TEST(MethodList, EntriesAndCodesInListOrder) {
    const char* entries[] = {"штакетник",   "триплет",       "греческий квадрат",
                             "шифр сдвига", "шифр Виженера", "книжный шифр"};
    const char* codes[] = {"shkt", "trpl", "grkv", "shsd", "shvg", "knsh"};
    // The six the list began with keep their places; the list's own tests hold
    // any other to its row.
    ASSERT_GE(kMethodCount, std::size(codes));
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        EXPECT_EQ(Utf8FromCp1251(kMethods[i].entry), entries[i]);
        EXPECT_EQ(kMethods[i].code, codes[i]);
        EXPECT_EQ(MethodByEntry(W(entries[i])), &kMethods[i]);
        EXPECT_EQ(MethodByCode(codes[i]), &kMethods[i]);
        EXPECT_EQ(&InfoOf(kMethods[i].method), &kMethods[i]);
    }
    EXPECT_EQ(MethodByEntry(W("Штакетник")), nullptr);
    EXPECT_EQ(MethodByCode("SHKT"), nullptr);
}

TEST(TranslateCommand, DefaultLinesThroughThePicketFence) {
    CipherTables tables;
    const auto source = PaneLinesOf(W("Совершенно секретно!\nМой текст."));
    const auto there = TranslateLines(tables, W("штакетник"), Direction::Into, source);
    EXPECT_FALSE(there.failure);
    EXPECT_EQ(Utf8Lines(there.lines), (std::vector<std::string>{"Сврен ертооешноскен!", "Мйткто ес."}));
    const auto back = TranslateLines(tables, W("штакетник"), Direction::OutOf, there.lines);
    EXPECT_EQ(back.lines, source);
}

TEST(TranslateCommand, OneResultLinePerSourceLine) {
    CipherTables tables;
    const auto source = PaneLinesOf(W("abc\n\nМой\n"));
    ASSERT_EQ(source.size(), 3u);
    const auto r = TranslateLines(tables, W("штакетник"), Direction::Into, source);
    EXPECT_EQ(Utf8Lines(r.lines), (std::vector<std::string>{"acb", "", "Мйо"}));
    EXPECT_TRUE(TranslateLines(tables, W("штакетник"), Direction::Into, {}).lines.empty());
}

// The result is one text, as the result pane shows it, with the count of its lines:
// a single empty line is a line, although its text is empty.
TEST(TranslateCommand, TheResultIsThePanesTextAndItsLineCount) {
    CipherTables tables;
    const auto r = Translate(tables, W("штакетник"), Direction::Into, W("abc\n\nМой\n"));
    EXPECT_EQ(Utf8FromCp1251(r.text), "acb\n\nМйо");
    EXPECT_EQ(r.lines, 3u);
    const auto empty = Translate(tables, W("штакетник"), Direction::Into, "\n");
    EXPECT_EQ(empty.text, "");
    EXPECT_EQ(empty.lines, 1u);
    EXPECT_EQ(Translate(tables, W("штакетник"), Direction::Into, "").lines, 0u);
}

TEST(TranslateCommand, SelectsOnlyByTheTrimmedExactEntry) {
    CipherTables tables;
    const std::vector<std::string> source = {"abcdef"};
    EXPECT_EQ(TranslateLines(tables, W(" \tштакетник  "), Direction::Into, source).lines,
              std::vector<std::string>{"acebdf"});
    for (const char* text : {"Штакетник", "штакетни", "", "shkt", "штакетник x"}) {
        const auto r = TranslateLines(tables, W(text), Direction::Into, source);
        EXPECT_TRUE(r.lines.empty()) << text;
        EXPECT_FALSE(r.failure) << text;
    }
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

class TranslateAllMethods : public ::testing::Test {
protected:
    void SetUp() override { Enter(ws, "15122026"); }
    Workspace ws;
};

TEST_F(TranslateAllMethods, AFailingLineStopsTheCommandAndKeepsTheLinesBefore) {
    const std::vector<std::string> source = {"123456", "", "1234567890", "123"};
    const auto r = TranslateLines(ws.tables, W("книжный шифр"), Direction::OutOf, source);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->text(), "'3.33333333333333' is not a valid integer value");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1], "");
    // Nothing of the failing line is in the text: it ends with the line before.
    const auto text = Translate(ws.tables, W("книжный шифр"), Direction::OutOf, PaneOf(source));
    EXPECT_EQ(text.lines, 2u);
    EXPECT_EQ(text.text.back(), '\n');
    EXPECT_EQ(std::count(text.text.begin(), text.text.end(), '\n'), 1);
}

TEST_F(TranslateAllMethods, TheDateShiftRoutinesGetTheStoresKey) {
    const std::vector<std::string> source = {"aaaaaaaaa"};
    ws.tables.VigKey = "01234567";
    EXPECT_EQ(TranslateLines(ws.tables, W("шифр Виженера"), Direction::Into, source).lines[0], "abcdefgha");
    ws.tables.VigKey = "0000";
    const auto r = TranslateLines(ws.tables, W("шифр Виженера"), Direction::Into, source);
    EXPECT_TRUE(r.lines.empty());
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->text(), "'' is not a valid integer value");
}

TEST_F(TranslateAllMethods, EveryMethodRoundTripsInLowerCase) {
    const auto source = PaneLinesOf(W("Совершенно секретно!\nМой текст.\n\nZolvar № 7"));
    for (const auto& m : kMethods) {
        const auto there = TranslateLines(ws.tables, m.entry, Direction::Into, source);
        ASSERT_FALSE(there.failure) << m.code;
        ASSERT_EQ(there.lines.size(), source.size()) << m.code;
        const auto back = TranslateLines(ws.tables, m.entry, Direction::OutOf, there.lines);
        ASSERT_FALSE(back.failure) << m.code;
        std::vector<std::string> want = source;
        if (m.method != Method::Shkt)
            for (auto& l : want) l = LowerCase(l);
        EXPECT_EQ(back.lines, want) << m.code;
    }
}

TEST_F(TranslateAllMethods, TheBookCipherDrawsAnewOnEveryPress) {
    const std::vector<std::string> source = {W("Мой текст.")};
    const auto first = TranslateLines(ws.tables, W("книжный шифр"), Direction::Into, source);
    const auto second = TranslateLines(ws.tables, W("книжный шифр"), Direction::Into, source);
    EXPECT_NE(first.lines, second.lines);
    EXPECT_EQ(TranslateLines(ws.tables, W("книжный шифр"), Direction::OutOf, first.lines).lines,
              TranslateLines(ws.tables, W("книжный шифр"), Direction::OutOf, second.lines).lines);
    // A fresh start draws the same sets again.
    Workspace fresh;
    Enter(fresh, "15122026");
    EXPECT_EQ(TranslateLines(fresh.tables, W("книжный шифр"), Direction::Into, source).lines, first.lines);
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// What the cipher could not carry comes back with the result: how many, which,
// and the first line, over the lines that went through.
TEST(TranslateCommand, CountsWhatTheCipherCouldNotCarry) {
    const struct {
        const char* method;
        Direction direction;
        const char* source;
        std::size_t count;
        std::size_t firstLine;
        std::u32string named;
        bool leftOut;
    } cases[] = {
        {"шифр сдвига", Direction::Into, "мир\n«да» — …\nа\tб§\tв", 3, 3, U"\t§", false},
        {"триплет", Direction::Into, "мир", 0, 0, U"", false},
        {"греческий квадрат", Direction::Into, "\n\n§", 1, 3, U"§", true},
        {"шифр сдвига", Direction::OutOf, "«x»", 2, 1, U"«»", false},
        {"штакетник", Direction::Into, "§\t«", 0, 0, U"", false},
        // The lines after a failing one are not looked at.
        {"триплет", Direction::OutOf, "ab\n§", 0, 0, U"", false},
    };
    for (const auto& c : cases) {
        Workspace ws;
        Enter(ws, "16122026");
        const TranslateResult r = Translate(ws.tables, W(c.method), c.direction, W(c.source));
        EXPECT_EQ(r.lost.count(), c.count) << c.method << ": " << c.source;
        EXPECT_EQ(r.lost.firstLine(), c.firstLine) << c.method << ": " << c.source;
        EXPECT_EQ(std::u32string(r.lost.named().begin(), r.lost.named().end()), c.named) << c.method;
        EXPECT_EQ(r.leftOut, c.leftOut) << c.method;
    }
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// A result saved as a ciphertext must reopen to itself: made by enciphering, with
// the method and table now in force, or changed by the user since.
TEST(ResultOrigins, TellWhatWouldNotReopen) {
    Workspace ws;
    Enter(ws, "16122026");
    const std::string text = "ABCDEF";
    const ResultOrigin into = OriginOf(ws, Method::Trpl, Direction::Into, text);
    EXPECT_FALSE(WouldNotReopen(ws, into, Method::Trpl, text));
    EXPECT_FALSE(WouldNotReopen(ws, into, Method::Trpl, "ABCDEG"));  // edited: the user's
    EXPECT_TRUE(WouldNotReopen(ws, into, Method::Knsh, text));       // another method
    EXPECT_TRUE(WouldNotReopen(ws, OriginOf(ws, Method::Trpl, Direction::OutOf, text), Method::Trpl, text));

    // Another table put in force after the translate.
    std::swap(ws.triplet[0], ws.triplet[1]);
    ApplyCells(ws, Method::Trpl);
    EXPECT_TRUE(WouldNotReopen(ws, into, Method::Trpl, text));
    // A date-shift result under another key.
    const ResultOrigin keyed = OriginOf(ws, Method::Shvg, Direction::Into, text);
    ws.tables.VigKey = "01012020";
    EXPECT_TRUE(WouldNotReopen(ws, keyed, Method::Shvg, text));
    // The picket fence has no table: only the direction and method count.
    EXPECT_FALSE(WouldNotReopen(ws, OriginOf(ws, Method::Shkt, Direction::Into, text), Method::Shkt, text));
}

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// A translate told to stop keeps the lines done before, as a failing line does.
TEST(TranslateCommand, StopsWhenItsProgressSaysSoAndKeepsTheLinesDone) {
    Workspace ws;
    Enter(ws, "16122026");
    std::string source;
    for (int i = 0; i < 100000; ++i) source += "abc\n";
    std::size_t asked = 0;
    const TranslateResult r =
        Translate(ws.tables, W("триплет"), Direction::Into, source, [&](std::size_t done, std::size_t total) {
            EXPECT_LE(done, total);
            return ++asked < 3;
        });
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.failure);
    EXPECT_GT(r.lines, 0u);
    EXPECT_LT(r.lines, 100000u);
    EXPECT_EQ(PaneLinesOf(r.text).size(), r.lines);
    const TranslateResult whole =
        Translate(ws.tables, W("триплет"), Direction::Into, source, [](auto, auto) { return true; });
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.lines, 100000u);
}

}  // namespace
}  // namespace zolvar
