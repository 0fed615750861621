// Ciphertexts of the Russian test texts under random tables, and how much of a
// recovered text is right: what the attack tests and the benchmark share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/base_alphabet.h"
#include "model/methods.h"
#include "model/workspace.h"

namespace zolvar::testing {

// A random table file for the method, drawn from seed: a date-shift key of eight
// random digits; the alphabet shuffled for the shift cipher's row and the Greek
// square's cells; distinct three-digit codes for the triplet and the book.
inline std::vector<std::string> RandomTable(Method method, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string key;
    for (int i = 0; i < 8; ++i) key += static_cast<char>('0' + random() % 10);
    std::string alphabet(kBaseAlphabet);
    std::shuffle(alphabet.begin(), alphabet.end(), random);
    std::vector<int> numbers(1000);
    for (int i = 0; i < 1000; ++i) numbers[static_cast<std::size_t>(i)] = i;
    std::shuffle(numbers.begin(), numbers.end(), random);
    const auto codes = [&numbers](std::size_t from) {
        std::string line;
        for (std::size_t i = from; i < from + kAlphabetSize; ++i)
            for (const int place : {100, 10, 1}) line += static_cast<char>('0' + numbers[i] / place % 10);
        return line;
    };
    switch (InfoOf(method).form) {
        case TableForm::None: return {};
        case TableForm::DateKey: return {key};
        case TableForm::Characters:
        case TableForm::Square: return {alphabet};
        case TableForm::Codes: return {codes(0)};
        case TableForm::Book: return {codes(0), codes(kAlphabetSize), codes(2 * kAlphabetSize)};
    }
    return {};
}

// The lines of text through the method and direction with that table.
inline std::string Through(Method method, Direction direction, const std::vector<std::string>& table,
                           const std::string& text) {
    Workspace ws;
    Enter(ws, "00000000");
    if (InfoOf(method).HasTable()) LoadTableLines(ws, method, table);
    const LineRoutine routine = RoutineFor(ws.tables, method, direction);
    std::string out;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        if (begin) out += '\n';
        routine(std::string_view(text).substr(begin, end - begin), out);
        begin = end + 1;
    }
    return out;
}

// The share of places where two texts hold the same character, over the longer.
inline double Agreement(const std::string& a, const std::string& b) {
    const std::size_t n = std::max(a.size(), b.size());
    if (n == 0) return 1;
    std::size_t same = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) same += a[i] == b[i];
    return static_cast<double>(same) / static_cast<double>(n);
}

}  // namespace zolvar::testing
