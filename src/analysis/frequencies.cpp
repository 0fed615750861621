#include "analysis/frequencies.h"

#include "analysis/language_model.h"
#include "core/lines.h"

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
    ForEachPaneLine(text, [&](std::string_view line) {
        for (std::size_t at = 0; at + width <= line.size(); at += width) {
            ++f.counts[std::string(line.substr(at, width))];
            ++f.total;
        }
    });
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
    ForEachPaneLine(text, [&](std::string_view line) {
        for (const Symbol s : SymbolsOf(line)) {
            shares[s] += 1;
            ++total;
        }
    });
    if (total)
        for (double& s : shares) s /= static_cast<double>(total);
    return shares;
}

}  // namespace zolvar
