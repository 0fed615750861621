#include "analysis/language_model.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "core/text.h"

// The model's data, as russian_model.S links it in.
extern "C" const unsigned char zolvar_russian_model[];
extern "C" const unsigned char zolvar_russian_model_end[];

namespace zolvar {

namespace {

constexpr std::size_t kN = kAlphabetSize;
constexpr Symbol kSpace = LanguageModel::kSpace;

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

namespace {

// Reads the model's data in order, little-endian as the script writes it.
class DataReader {
public:
    DataReader(const unsigned char* begin, const unsigned char* end) : at_(begin), end_(end) {}

    template <typename T>
    T Next() {
        Need(sizeof(T));
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(at_[i]) << (8 * i));
        at_ += sizeof(T);
        return value;
    }
    // Where count values of T begin; the reader goes past them.
    template <typename T>
    const unsigned char* Many(std::size_t count) {
        Need(count * sizeof(T));
        const unsigned char* begin = at_;
        at_ += count * sizeof(T);
        return begin;
    }
    bool AtEnd() const { return at_ == end_; }

private:
    void Need(std::size_t bytes) const {
        if (static_cast<std::size_t>(end_ - at_) < bytes)
            throw std::logic_error("the language model's data is cut short");
    }
    const unsigned char* at_;
    const unsigned char* end_;
};

}  // namespace

LanguageModel::LanguageModel() {
    static_assert(std::endian::native == std::endian::little, "the model's tables are read as they lie");
    DataReader data(zolvar_russian_model, zolvar_russian_model_end);
    const std::uint32_t magic = data.Next<std::uint32_t>();
    const std::uint32_t symbols = data.Next<std::uint32_t>(), order = data.Next<std::uint32_t>();
    const std::uint32_t slots = data.Next<std::uint32_t>();
    heldOutScore_ = static_cast<double>(data.Next<std::int32_t>()) / 1e6;
    if (magic != 0x344D4C5A || symbols != kN || order != kHistory + 1 || slots == 0 || (slots & (slots - 1)))
        throw std::logic_error("the language model's data is of another form");
    std::array<std::uint32_t, kN> counts{};
    for (std::uint32_t& c : counts) c = data.Next<std::uint32_t>();
    double total = 0;
    for (const std::uint32_t c : counts) total += c;
    // Add-half smoothing: a character the text never showed is rare, not impossible.
    for (std::size_t i = 0; i < kN; ++i) {
        share_[i] = counts[i] / total;
        logShare_[i] = static_cast<float>(std::log((counts[i] + 0.5) / (total + 0.5 * kN)));
    }
    threeCosts_ = data.Many<std::uint16_t>(kN * kN * kN);
    leftOver_ = data.Many<std::uint16_t>(kN * kN * kN);
    fourKeys_ = data.Many<std::uint32_t>(slots);
    fourCosts_ = data.Many<std::uint16_t>(slots);
    mask_ = slots - 1;
    if (!data.AtEnd()) throw std::logic_error("the language model's data runs on past its tables");
}

double LanguageModel::Score(std::span<const Symbol> symbols) const {
    if (symbols.empty()) return -100;
    double sum = 0;
    Symbol a = kSpace, b = kSpace, c = kSpace;
    for (const Symbol d : symbols) {
        sum += LogNext(a, b, c, d);
        a = b;
        b = c;
        c = d;
    }
    return sum / static_cast<double>(symbols.size());
}

double LanguageModel::IndexOfCoincidence() const {
    double sum = 0;
    for (const double s : share_) sum += s * s;
    return sum;
}

}  // namespace zolvar
