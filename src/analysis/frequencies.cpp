#include "analysis/frequencies.h"

#include "analysis/language_model.h"

namespace zolvar {

namespace {

double Coincidence(double sumOfPairs, std::size_t total) {
    if (total < 2) return 0;
    const auto n = static_cast<double>(total);
    return sumOfPairs / (n * (n - 1));
}

}  // namespace

Frequencies CountCharacters(std::string_view text) {
    Frequencies f;
    for (const char c : text) {
        if (c == '\n') continue;
        ++f.counts[static_cast<unsigned char>(c)];
        ++f.total;
    }
    return f;
}

GroupFrequencies CountGroups(std::string_view text, std::size_t width) {
    GroupFrequencies f;
    if (width == 0) return f;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        for (std::size_t at = start; at + width <= end; at += width) {
            ++f.counts[std::string(text.substr(at, width))];
            ++f.total;
        }
        start = end + 1;
    }
    return f;
}

double IndexOfCoincidence(const Frequencies& frequencies) {
    double sum = 0;
    for (const std::size_t n : frequencies.counts) sum += static_cast<double>(n) * (static_cast<double>(n) - 1);
    return Coincidence(sum, frequencies.total);
}

double IndexOfCoincidence(const GroupFrequencies& frequencies) {
    double sum = 0;
    for (const auto& [group, n] : frequencies.counts) sum += static_cast<double>(n) * (static_cast<double>(n) - 1);
    return Coincidence(sum, frequencies.total);
}

std::array<double, kAlphabetSize> AlphabetShares(std::string_view text) {
    std::array<double, kAlphabetSize> shares{};
    std::size_t total = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        for (const Symbol s : SymbolsOf(text.substr(begin, end - begin))) {
            shares[s] += 1;
            ++total;
        }
        begin = end + 1;
    }
    if (total)
        for (double& s : shares) s /= static_cast<double>(total);
    return shares;
}

}  // namespace zolvar
