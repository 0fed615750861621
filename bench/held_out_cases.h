// The held-out texts the analysis benchmarks run on, and ciphertexts of them: the
// literary and dialogue texts of bench/texts (our own writing), the technical ones
// (the Debian guides kept out of the language model) and the twenty texts of
// tests/data/russian_texts.txt, each under a fresh random table.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/methods.h"

namespace zolvar::bench {

struct TextSet {
    std::string name;
    std::vector<std::vector<std::string>> texts;  // each its paragraphs, code page 1251
};

// literary, dialogue, technical and ours, in that order.
std::vector<TextSet> TextSets();

// The first length characters of the paragraphs, each typed into lines of at most
// 64 characters; a paragraph ends its line.
std::string Typed(const std::vector<std::string>& paragraphs, std::size_t length);

// One text of a set under a random table of the method, drawn from the case (the
// same case, the same table); a table that does not give the text back is drawn
// again.
struct HeldOutCase {
    std::string plain;
    std::vector<std::string> table;  // the table file's lines
    std::string cipher;
    std::string expected;  // the ciphertext deciphered with the true table
};
HeldOutCase MakeCase(const TextSet& set, std::size_t textIndex, Method method, std::size_t length);

}  // namespace zolvar::bench
