#include "analysis/language_model.h"

#include <cmath>

#include "analysis/russian_counts.h"
#include "core/text.h"

namespace zolvar {

namespace {

constexpr std::size_t kN = kAlphabetSize;
constexpr Symbol kSpace = kAlphabetSize - 1;

// Symbol of each byte, or kN for a byte outside the alphabet.
std::array<std::uint8_t, 256> SymbolTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(static_cast<std::uint8_t>(kN));
    for (std::size_t i = 0; i < kN; ++i)
        table[static_cast<unsigned char>(kBaseAlphabet[i])] = static_cast<std::uint8_t>(i);
    for (std::size_t b = 0; b < 256; ++b) {
        const auto lower = static_cast<unsigned char>(LowerChar(static_cast<char>(b)));
        if (table[b] == kN) table[b] = table[lower];
    }
    return table;
}

const std::array<std::uint8_t, 256>& Symbols() {
    static const std::array<std::uint8_t, 256> table = SymbolTable();
    return table;
}

}  // namespace

std::size_t SymbolOf(char c) { return Symbols()[static_cast<unsigned char>(c)]; }

std::vector<Symbol> SymbolsOf(std::string_view text) {
    const std::array<std::uint8_t, 256>& table = Symbols();
    std::vector<Symbol> symbols;
    symbols.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            symbols.push_back(kSpace);
            continue;
        }
        const std::uint8_t s = table[static_cast<unsigned char>(c)];
        if (s != kN) symbols.push_back(s);
    }
    return symbols;
}

const LanguageModel& LanguageModel::Russian() {
    static const LanguageModel model;
    return model;
}

LanguageModel::LanguageModel() : logNext_(kN * kN * kN) {
    double total = 0;
    for (std::size_t i = 0; i < kN; ++i) total += russian::kUnigrams[i];
    // Add-half smoothing: a character the text never showed is rare, not impossible.
    for (std::size_t i = 0; i < kN; ++i) {
        share_[i] = russian::kUnigrams[i] / total;
        logShare_[i] = static_cast<float>(std::log((russian::kUnigrams[i] + 0.5) / (total + 0.5 * kN)));
    }
    std::vector<double> pairs(kN * kN), pairsFrom(kN), triples(kN * kN * kN), triplesFrom(kN * kN);
    for (std::size_t i = 0; i < russian::kBigramCount; ++i) {
        pairs[russian::kBigrams[i].index] = russian::kBigrams[i].count;
        pairsFrom[russian::kBigrams[i].index / kN] += russian::kBigrams[i].count;
    }
    for (std::size_t i = 0; i < russian::kTrigramCount; ++i) {
        triples[russian::kTrigrams[i].index] = russian::kTrigrams[i].count;
        triplesFrom[russian::kTrigrams[i].index / kN] += russian::kTrigrams[i].count;
    }
    // The chance of c after a b: the triple's, the pair's and the character's own
    // share mixed, each weighed only where its history was seen.
    for (std::size_t ab = 0; ab < kN * kN; ++ab) {
        const std::size_t b = ab % kN;
        const double w3 = triplesFrom[ab] > 0 ? 0.6 : 0.0;
        const double w2 = pairsFrom[b] > 0 ? (1 - w3) * 0.75 : 0.0;
        const double w1 = 1 - w3 - w2;
        for (std::size_t c = 0; c < kN; ++c) {
            double p = w1 * std::exp(static_cast<double>(logShare_[c]));
            if (w2 > 0) p += w2 * pairs[b * kN + c] / pairsFrom[b];
            if (w3 > 0) p += w3 * triples[ab * kN + c] / triplesFrom[ab];
            logNext_[ab * kN + c] = static_cast<float>(std::log(p));
        }
    }
}

double LanguageModel::Score(std::span<const Symbol> symbols) const {
    if (symbols.empty()) return -100;
    double sum = 0;
    Symbol a = kSpace, b = kSpace;
    for (const Symbol c : symbols) {
        sum += LogNext(a, b, c);
        a = b;
        b = c;
    }
    return sum / static_cast<double>(symbols.size());
}

double LanguageModel::IndexOfCoincidence() const {
    double sum = 0;
    for (const double s : share_) sum += s * s;
    return sum;
}

}  // namespace zolvar
