// The language model the analysis scores texts with: the chance of each character
// of kBaseAlphabet after the three before it in running Russian text, counted by
// scripts/make_language_model from Debian's Russian documentation and word list
// and linked into the program (russian.zlm). Characters are symbols: their
// indices in kBaseAlphabet, 0 to 102.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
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
    // The model of Russian, read once on first use.
    static const LanguageModel& Russian();

    // How many characters before one the model weighs, and the space they are
    // taken to be before a text's first.
    static constexpr std::size_t kHistory = 3;
    static constexpr Symbol kSpace = kAlphabetSize - 1;

    // The share of the symbol in the model's text, 0 to 1.
    double Share(Symbol s) const { return share_[s]; }
    // The natural logarithm of the symbol's share, smoothed: never minus infinity.
    float LogShare(Symbol s) const { return logShare_[s]; }
    // The natural logarithm of the chance of d after a, b and c: the four's own
    // where the text showed it, else what a b c left over for the unseen times the
    // chance of d after b c. Never minus infinity.
    float LogNext(Symbol a, Symbol b, Symbol c, Symbol d) const {
        const std::uint32_t three = (static_cast<std::uint32_t>(a) * kAlphabetSize + b) * kAlphabetSize + c;
        const std::uint32_t key = three * kAlphabetSize + d;
        for (std::uint32_t at = Slot(key);; at = (at + 1) & mask_) {
            const std::uint32_t k = Read<std::uint32_t>(fourKeys_, at);
            if (k == key) return -static_cast<float>(Read<std::uint16_t>(fourCosts_, at)) * kUnit;
            if (k == kNoFour) break;
        }
        const std::uint32_t next = three % (kAlphabetSize * kAlphabetSize) * kAlphabetSize + d;
        return -static_cast<float>(Read<std::uint16_t>(leftOver_, three) + Read<std::uint16_t>(threeCosts_, next)) *
               kUnit;
    }
    // How Russian the symbols read: their mean LogNext, each after the three before
    // it (spaces before the first). Higher is more Russian; -100 for no symbols.
    double Score(std::span<const Symbol> symbols) const;
    // What running Russian text the model was not counted from scores, on average.
    double HeldOutScore() const { return heldOutScore_; }
    // Its index of coincidence: the chance that two characters drawn from it match.
    double IndexOfCoincidence() const;

private:
    LanguageModel();

    static constexpr std::uint32_t kNoFour = 0xFFFFFFFF;
    static constexpr float kUnit = 1.0F / 1024;  // the data's costs are -log chance in these
    std::uint32_t Slot(std::uint32_t key) const { return (key * 2654435761U) >> 8 & mask_; }
    // Entry i of a table of T as the data holds it, where it lies in the program.
    template <typename T>
    static T Read(const unsigned char* table, std::size_t i) {
        T value;
        std::memcpy(&value, table + i * sizeof(T), sizeof(T));
        return value;
    }

    std::array<double, kAlphabetSize> share_{};
    std::array<float, kAlphabetSize> logShare_{};
    // The tables as linked in, costs in kUnit: of c after a b, at (a * 103 + b) * 103
    // + c; of what a b c leaves to the unseen; the fours seen, and their costs.
    const unsigned char* threeCosts_ = nullptr;
    const unsigned char* leftOver_ = nullptr;
    const unsigned char* fourKeys_ = nullptr;
    const unsigned char* fourCosts_ = nullptr;
    std::uint32_t mask_ = 0;
    double heldOutScore_ = 0;
};

}  // namespace zolvar
