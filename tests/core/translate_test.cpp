#include <gtest/gtest.h>

#include "core/codec.h"
#include "core/lines.h"
#include "core/translate.h"

namespace zolvar {
namespace {

std::string W(const char* utf8) { return Cp1251FromUtf8(utf8); }

std::vector<std::string> Utf8Lines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(Utf8FromCp1251(l));
    return out;
}

TEST(MethodList, EntriesAndCodesInListOrder) {
    const char* entries[] = {"штакетник", "триплет", "греческий квадрат", "шифр сдвига", "шифр Виженера",
                             "книжный шифр"};
    const char* codes[] = {"shkt", "trpl", "grkv", "shsd", "shvg", "knsh"};
    for (std::size_t i = 0; i < 6; ++i) {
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
    const auto source = PaneLines(W("Совершенно секретно!\nМой текст."));
    const auto there = Translate(tables, W("штакетник"), Direction::Into, source);
    EXPECT_FALSE(there.failure);
    EXPECT_EQ(Utf8Lines(there.lines), (std::vector<std::string>{"Сврен ертооешноскен!", "Мйткто ес."}));
    const auto back = Translate(tables, W("штакетник"), Direction::OutOf, there.lines);
    EXPECT_EQ(back.lines, source);
}

TEST(TranslateCommand, OneResultLinePerSourceLine) {
    CipherTables tables;
    const auto source = PaneLines(W("abc\n\nМой\n"));
    ASSERT_EQ(source.size(), 3u);
    const auto r = Translate(tables, W("штакетник"), Direction::Into, source);
    EXPECT_EQ(Utf8Lines(r.lines), (std::vector<std::string>{"acb", "", "Мйо"}));
    EXPECT_TRUE(Translate(tables, W("штакетник"), Direction::Into, {}).lines.empty());
}

TEST(TranslateCommand, SelectsOnlyByTheTrimmedExactEntry) {
    CipherTables tables;
    const std::vector<std::string> source = {"abcdef"};
    EXPECT_EQ(Translate(tables, W(" \tштакетник  "), Direction::Into, source).lines,
              std::vector<std::string>{"acebdf"});
    for (const char* text : {"Штакетник", "штакетни", "", "shkt", "штакетник x"}) {
        const auto r = Translate(tables, W(text), Direction::Into, source);
        EXPECT_TRUE(r.lines.empty()) << text;
        EXPECT_FALSE(r.failure) << text;
    }
}

}  // namespace
}  // namespace zolvar
