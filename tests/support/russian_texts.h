// The Russian test texts of tests/data/russian_texts.txt (our own writing, not the
// language model's source), for the analysis tests and benchmarks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zolvar::testing {

// Every text, in code page 1251, each one paragraph.
const std::vector<std::string>& RussianTexts();

// The first length characters of text broken into lines of at most width
// characters at blanks, as a letter is typed: lines joined by '\n'.
std::string Typed(const std::string& text, std::size_t length, std::size_t width = 64);

}  // namespace zolvar::testing
