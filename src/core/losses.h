// What a text lost on its way through a cipher or into code page 1251: the
// characters that were replaced or left out, counted and named, so that the user
// is told and nothing changes without a word.
#pragma once

#include <cstddef>
#include <vector>

namespace zolvar {

class Losses {
public:
    // How many distinct characters are named; the count goes on past them.
    static constexpr std::size_t kNamed = 10;
    // Stands for a byte sequence that is not UTF-8.
    static constexpr char32_t kMalformed = U'\uFFFD';

    // One character lost on line `line` (counted from 1).
    void Add(char32_t character, std::size_t line);
    // Another count of the same kind, on later lines or the same.
    void Merge(const Losses& other);

    bool empty() const { return count_ == 0; }
    std::size_t count() const { return count_; }
    // The first line a character was lost on; 0 when none was.
    std::size_t firstLine() const { return firstLine_; }
    // The distinct characters, at most kNamed, in the order first met.
    const std::vector<char32_t>& named() const { return named_; }
    // Whether more distinct characters were lost than are named.
    bool moreThanNamed() const { return more_; }

private:
    std::size_t count_ = 0;
    std::size_t firstLine_ = 0;
    std::vector<char32_t> named_;
    bool more_ = false;
};

}  // namespace zolvar
