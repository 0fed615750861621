#include <gtest/gtest.h>

#include <cmath>

#include "analysis/frequencies.h"
#include "analysis/language_model.h"
#include "core/codec.h"
#include "support/russian_texts.h"

namespace zolvar {
namespace {

std::vector<Symbol> SymbolsOfUtf8(const char* utf8) { return SymbolsOf(Cp1251FromUtf8(utf8)); }

Symbol S(const char* utf8) { return static_cast<Symbol>(SymbolOf(Cp1251FromUtf8(utf8).front())); }

// The linked-in data loads whole, and reads as what it was counted from: Russian's
// letters in their order of frequency, its common words likely, and what real
// text it never saw scores near its held-out score.
TEST(LanguageModel, KnowsRussian) {
    const LanguageModel& model = LanguageModel::Russian();
    EXPECT_NEAR(model.IndexOfCoincidence(), 0.05, 0.02);
    EXPECT_GT(model.Share(LanguageModel::kSpace), model.Share(S("о")));
    EXPECT_GT(model.Share(S("о")), model.Share(S("ф")));
    EXPECT_NEAR(model.HeldOutScore(), -1.8, 0.3);
    // «что» is far the likeliest ending of « чт».
    const Symbol space = LanguageModel::kSpace;
    EXPECT_GT(model.LogNext(space, S("ч"), S("т"), S("о")), std::log(0.5));
    EXPECT_LT(model.LogNext(space, S("ч"), S("т"), S("ъ")), std::log(0.001));
    // A sequence never seen is unlikely, not impossible.
    const float unseen = model.LogNext(S("ъ"), S("ъ"), S("№"), S("q"));
    EXPECT_TRUE(std::isfinite(unseen));
    EXPECT_LT(unseen, std::log(0.001));
    EXPECT_GT(unseen, -40.0F);
}

// Real text, Latin words and digits among the Russian, scores far above the same
// characters in another order, and far above characters drawn evenly.
TEST(LanguageModel, TellsRussianFromNoise) {
    const LanguageModel& model = LanguageModel::Russian();
    const std::string& text = testing::RussianTexts().front();
    const double russian = model.Score(SymbolsOf(text));
    EXPECT_GT(russian, model.HeldOutScore() - 0.8);
    std::string reversed(text.rbegin(), text.rend());
    EXPECT_LT(model.Score(SymbolsOf(reversed)), russian - 1.0);
    std::string even;
    for (std::size_t i = 0; i < text.size(); ++i) even += kBaseAlphabet[(i * 37) % kAlphabetSize];
    EXPECT_LT(model.Score(SymbolsOf(even)), -5.0);
    EXPECT_GT(model.Score(SymbolsOfUtf8("Запустите команду apt-get install 2 раза, затем перезагрузите систему.")),
              model.Score(SymbolsOfUtf8("Зпаустеит комнауд tpa-gte nistlal 2 арза, тазем пеерзаругзиет ситсему.")) + 1);
    EXPECT_EQ(model.Score({}), -100);
}

}  // namespace
}  // namespace zolvar
