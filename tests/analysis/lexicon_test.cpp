#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/lexicon.h"
#include "core/codec.h"
#include "support/russian_texts.h"

namespace zolvar {
namespace {

std::vector<Symbol> SymbolsOfUtf8(const std::string& utf8) { return SymbolsOf(Cp1251FromUtf8(utf8)); }

bool Knows(const std::string& utf8) { return Lexicon::Russian().Knows(SymbolsOfUtf8(utf8)); }

// The word list knows the forms of words, not only the stems it writes: cases,
// tenses and persons; «ё» as «е»; and names.
TEST(Lexicon, KnowsTheFormsOfRussianWords) {
    for (const char* word : {"поезд", "поезда", "отправился", "учительница", "учительницей", "ехавший", "пошёл",
                             "пошел", "ещё", "сказала", "вечера", "что", "москва", "москве"})
        EXPECT_TRUE(Knows(word)) << word;
    for (const char* garbage : {"горозовце", "туплые", "ончрипка", "щфъ", "ьоат", "зцйкуп"})
        EXPECT_FALSE(Knows(garbage)) << garbage;
}

// Of strings drawn at random from the letters, hardly any pass for words: a
// filter that answered yes too often would reward garbage.
TEST(Lexicon, TakesFewStringsForWords) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> letter(0, Lexicon::kLetters - 1), length(4, 9);
    int taken = 0;
    constexpr int kTries = 20000;
    for (int i = 0; i < kTries; ++i) {
        std::vector<Symbol> word(static_cast<std::size_t>(length(random)));
        for (Symbol& s : word) s = static_cast<Symbol>(letter(random));
        taken += Lexicon::Russian().Knows(word);
    }
    EXPECT_LT(taken, kTries / 100);
}

// The letters of known words of two letters or more: a word is a run of Russian
// letters, so digits, Latin letters and punctuation end it and count for nothing.
TEST(Lexicon, CountsTheLettersOfKnownWords) {
    const Lexicon& lexicon = Lexicon::Russian();
    EXPECT_EQ(lexicon.KnownLetters(SymbolsOfUtf8("поезд отправился")), 15u);
    EXPECT_EQ(lexicon.KnownLetters(SymbolsOfUtf8("поезд, горозовце.")), 5u);
    EXPECT_EQ(lexicon.KnownLetters(SymbolsOfUtf8("в 22:00 debian")), 0u);   // «в» is one letter
    EXPECT_EQ(lexicon.KnownLetters(SymbolsOfUtf8("кто-то")), 5u);           // «кто» and «то»
    EXPECT_EQ(lexicon.KnownLetters(SymbolsOfUtf8("поездотправился")), 0u);  // no word
    EXPECT_EQ(lexicon.KnownLetters({}), 0u);
    // Real text is mostly known words; the same letters shuffled are not.
    const std::vector<Symbol> text = SymbolsOf(testing::RussianTexts()[0]);
    std::size_t letters = 0;
    for (const Symbol s : text) letters += Lexicon::IsLetter(s);
    EXPECT_GT(lexicon.KnownLetters(text), letters * 8 / 10);
    std::vector<Symbol> shuffled = text;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(1));
    EXPECT_LT(lexicon.KnownLetters(shuffled), letters / 10);
}

}  // namespace
}  // namespace zolvar
