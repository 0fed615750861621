// The language model the analysis scores texts with: how often each character of
// kBaseAlphabet, and each pair and triple of them, stands in running Russian text
// (counted by scripts/make_language_model). Characters are symbols: their indices
// in kBaseAlphabet, 0 to 102.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/base_alphabet.h"

namespace zolvar {

using Symbol = std::uint8_t;

// The symbol of one character (code page 1251), folded to lower case; kAlphabetSize
// for a character outside the alphabet.
std::size_t SymbolOf(char c);

// The symbols of a text (code page 1251): each character folded to lower case and
// looked up in the alphabet; a character outside it is left out, and every line
// break stands as a space.
std::vector<Symbol> SymbolsOf(std::string_view text);

class LanguageModel {
public:
    // The model of Russian, made once on first use.
    static const LanguageModel& Russian();

    // The share of the symbol in the model's text, 0 to 1.
    double Share(Symbol s) const { return share_[s]; }
    // The natural logarithm of the symbol's share, smoothed: never minus infinity.
    float LogShare(Symbol s) const { return logShare_[s]; }
    // The natural logarithm of the chance of c after a and b.
    float LogNext(Symbol a, Symbol b, Symbol c) const {
        return logNext_[(static_cast<std::size_t>(a) * kAlphabetSize + b) * kAlphabetSize + c];
    }
    // How Russian the symbols read: their mean LogNext, each after the two before it
    // (a space before the first). Higher is more Russian; -100 for no symbols.
    double Score(std::span<const Symbol> symbols) const;
    // Its index of coincidence: the chance that two characters drawn from it match.
    double IndexOfCoincidence() const;

private:
    LanguageModel();

    std::array<double, kAlphabetSize> share_{};
    std::array<float, kAlphabetSize> logShare_{};
    std::vector<float> logNext_;
};

}  // namespace zolvar
